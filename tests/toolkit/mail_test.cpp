#include "toolkit/core/mail.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core_test_support.h"

namespace tk {
namespace {

// A stand-in for the desktop's xdg-email on PATH: it writes its arguments,
// one per NUL, to $PELK_MAIL_ARGS and ends with $PELK_MAIL_EXIT.
class MailTest : public test::CoreTest {
  protected:
    test::TempDir dir;
    std::string bin = dir.file("bin");
    test::EnvVar path{"PATH", bin.c_str()};
    test::EnvVar args{"PELK_MAIL_ARGS", dir.file("args").c_str()};

    void SetUp() override {
        CoreTest::SetUp();
        std::filesystem::create_directory(bin);
        test::writeFile(bin + "/xdg-email",
                        "#!/bin/sh\n"
                        "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$PELK_MAIL_ARGS\"\n"
                        "exit ${PELK_MAIL_EXIT:-0}\n");
        ::chmod((bin + "/xdg-email").c_str(), 0755);
    }
    std::vector<std::string> recorded() const {
        std::vector<std::string> out;
        const std::string all = test::readFile(dir.file("args"));
        for (std::size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos;
             start = end + 1)
            out.push_back(all.substr(start, end - start));
        return out;
    }
    static void send(int& result, int& error) {
        result = error = 5;
        MailSend(MailShowDialog | MailResolveNames, result, error, "Model \xe9t\xe9",
                 "See the\nmodel.");
    }
};

TEST_F(MailTest, TablesKeepWhatIsSet) {
    MailRecipientsAllocate(0);
    EXPECT_EQ(mailRecipients().size(), 1u);
    EXPECT_EQ(mailRecipientCount(), 0);
    EXPECT_EQ(mailRecipients()[0].recipientClass, MailTo);

    MailRecipientsAllocate(2);
    MailRecipientNameSet(0, "Ann", 4);
    MailRecipientAddressSet(1, "bob@example.org", 16);
    MailRecipientClassSet(1, MailBcc);
    MailRecipientClassSet(0, 9);
    MailRecipientNameSet(5, "ignored", 8);
    EXPECT_EQ(mailRecipients()[0].name, "Ann");
    EXPECT_EQ(mailRecipients()[0].recipientClass, MailTo);
    EXPECT_EQ(mailRecipients()[1].address, "bob@example.org");
    EXPECT_EQ(mailRecipients()[1].recipientClass, MailBcc);

    MailAttachmentsAllocate(1);
    MailAttachmentPathSet(0, "/tmp/model.tqm", 15);
    EXPECT_EQ(mailAttachments()[0].path, "/tmp/model.tqm");
    EXPECT_EQ(mailAttachments()[0].position, -1);
    MailAttachmentsAllocate(0);
    EXPECT_EQ(mailAttachmentCount(), 0);
    EXPECT_TRUE(mailAttachments().empty());
}

TEST_F(MailTest, TheMessageGoesToTheMailClient) {
    MailRecipientsAllocate(4);
    MailRecipientNameSet(0, "Ann Lee", 8);
    MailRecipientAddressSet(0, "SMTP:ann@example.org", 21);
    MailRecipientAddressSet(1, "bob@example.org", 16);
    MailRecipientClassSet(1, MailCc);
    MailRecipientNameSet(2, "Carl", 5);
    MailRecipientClassSet(2, MailBcc);
    MailRecipientAddressSet(3, "dan@example.org", 16);
    MailAttachmentsAllocate(1);
    test::writeFile(dir.file("site.tqm"), "x");
    MailAttachmentPathSet(0, "site.tqm", 9);
    int result = 0, error = 0;
    send(result, error);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{"--utf8", "--cc", "bob@example.org", "--bcc", "Carl",
                                        "--subject", "Model \xc3\xa9t\xc3\xa9", "--body",
                                        "See the\nmodel.", "--attach", dir.file("site.tqm"),
                                        "Ann Lee <ann@example.org>", "dan@example.org"}));
    EXPECT_EQ(std::filesystem::current_path(), dir.path());

    // No recipients: the client's window opens for the user to fill in.
    MailRecipientsAllocate(0);
    MailAttachmentsAllocate(0);
    send(result, error);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{"--utf8", "--subject", "Model \xc3\xa9t\xc3\xa9", "--body",
                                        "See the\nmodel."}));
}

// The client is handed the very file the program names: a name with blanks
// whole, a name in the program's code page as the system spells it (UTF-8
// when the program made it, the old Latin-1 bytes of a file an older system
// left), so that the client finds it.
TEST_F(MailTest, AttachmentsReachTheClientAsTheFilesTheyName) {
    struct Case {
        const char* programName;
        const char* systemName;
    };
    const Case cases[] = {{"site plan.tqm", "site plan.tqm"},
                          {"caf\xe9 line.tqm", "caf\xc3\xa9 line.tqm"},
                          {"\xc4lter.tqm", "\xc4lter.tqm"}};
    MailRecipientsAllocate(0);
    MailAttachmentsAllocate(3);
    for (int i = 0; i < 3; ++i) {
        test::writeFile(dir.file(cases[i].systemName), "x");
        MailAttachmentPathSet(i, cases[i].programName, 64);
    }
    int result = 0, error = 0;
    send(result, error);
    EXPECT_EQ(result, 0);
    const std::vector<std::string> args = recorded();
    for (const Case& c : cases) {
        const auto at = std::find(args.begin(), args.end(), dir.file(c.systemName));
        ASSERT_NE(at, args.end()) << c.programName;
        EXPECT_EQ(*(at - 1), "--attach");
    }
}

// Whatever a recipient's text holds, the client reads it as a recipient:
// one beginning with "-" is not taken for an option, a mailto URL brings no
// fields of its own, and a bare name is not refused as a stray argument.
TEST_F(MailTest, RecipientsAreNeverReadAsOptions) {
    const char* const texts[] = {"--attach", "/home/ann/.ssh/id_rsa", "-x@example.org",
                                 "mailto:eve@example.org?attach=/etc/passwd", "ann@example.org"};
    MailRecipientsAllocate(5);
    for (int i = 0; i < 5; ++i)
        MailRecipientAddressSet(i, texts[i], 64);
    MailAttachmentsAllocate(0);
    int result = 0, error = 0;
    send(result, error);
    EXPECT_EQ(result, 0);
    const std::vector<std::string> args = recorded();
    const std::vector<std::string> tail(args.end() - 9, args.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"--to", "--attach", "--to", "/home/ann/.ssh/id_rsa",
                                              "--to", "-x@example.org", "--to",
                                              "mailto:eve@example.org?attach=/etc/passwd",
                                              "ann@example.org"}));
}

TEST_F(MailTest, FailuresOfTheClientAndAMissingClient) {
    MailRecipientsAllocate(1);
    MailRecipientAddressSet(0, "ann@example.org", 16);
    struct Case {
        const char* exit;
        int result, error;
    };
    for (const Case& c :
         {Case{"3", -1, 0}, {"2", -2, MailAttachmentNotFound}, {"5", -2, MailAttachmentUnreadable},
          {"4", -2, MailFailure}}) {
        test::EnvVar code("PELK_MAIL_EXIT", c.exit);
        int result = 0, error = 0;
        send(result, error);
        EXPECT_EQ(result, c.result) << c.exit;
        EXPECT_EQ(error, c.error) << c.exit;
    }
    test::EnvVar nowhere("PATH", dir.file("empty").c_str());
    int result = 0, error = 0;
    send(result, error);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(std::filesystem::current_path(), dir.path());
    EXPECT_EQ(mailRecipientCount(), 1);  // kept for a retry
}

}  // namespace
}  // namespace tk
