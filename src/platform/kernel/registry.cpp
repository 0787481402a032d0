// The registry over a text file. Each key is a line "[ROOT\path]" (the path
// as it was first created), each of its values a line "name=type:hexbytes"
// below it; bytes below 32, "%", "=", "[" and "]" and bytes from 127 up are
// written as "%XX" in paths and names.

#include "platform/kernel/registry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "base/atomic_write.h"
#include "base/read_file.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/user_folders.h"

namespace win {

// A handle holds only its full path. Every call rereads the file, so a handle sees changes made
// through any other handle.
struct HKEY__ {
    std::string path;  // root name and path, "HKCU\Software\..."
};

namespace {

// The name keeps its spelling for writing back, while lookups use the upper-cased map key.
struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct Key {
    std::string path;                     // as first written
    std::map<std::string, Value> values;  // by upper-cased name
};

// Keys by upper-cased full path.
using Store = std::map<std::string, Key>;

// Map keys pass through here, so "Software" and "SOFTWARE" find the same entry.
std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Escapes the characters that would break the file format: '=' splits name from type, brackets
// mark key lines, control bytes such as a newline would split lines, and '%' keeps unescape
// unambiguous. For example, a=b becomes a%3Db.
std::string escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c < 32 || c >= 127 || c == '%' || c == '=' || c == '[' || c == ']') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A '%' not followed by two hex digits is kept as a literal character.
        if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The keys opened and not yet closed; any other handle is refused.
std::set<HKEY>& openKeys() {
    static std::set<HKEY> keys;
    return keys;
}

// Only these four roots are recognised. Any other predefined handle fails in fullPath.
const char* rootName(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) return "HKCR";
    if (key == HKEY_CURRENT_USER) return "HKCU";
    if (key == HKEY_LOCAL_MACHINE) return "HKLM";
    if (key == HKEY_USERS) return "HKU";
    return nullptr;
}

// The full path of subKey below an open or predefined key; empty when the
// key is neither.
std::string fullPath(HKEY key, LPCSTR subKey) {
    std::string base;
    if (const char* root = rootName(key))
        base = root;
    else if (openKeys().count(key))
        base = key->path;
    else
        return {};
    std::string sub = subKey ? subKey : "";
    while (!sub.empty() && sub.front() == '\\')
        sub.erase(sub.begin());
    while (!sub.empty() && sub.back() == '\\')
        sub.pop_back();
    return sub.empty() ? base : base + "\\" + sub;
}

Store load() {
    Store store;
    // The toolkit's few values take a few kilobytes.
    base::ByteBuffer bytes;
    base::readFile(registryFileName(), bytes, {4u << 20});
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    Key* current = nullptr;
    while (std::getline(in, line)) {
        // Drops a trailing carriage return so that a file saved with CRLF line endings still
        // parses.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string path = unescape(line.substr(1, line.size() - 2));
            // A header repeated in another case merges into the same Key, and the last spelling
            // seen becomes its path.
            current = &store[upper(path)];
            current->path = path;
            continue;
        }
        // The colon is searched for after the '=', so the name part may hold no raw '='. Lines
        // before any header, or lacking either sign, are skipped.
        const std::size_t eq = line.find('='), colon = line.find(':', eq);
        if (!current || eq == std::string::npos || colon == std::string::npos) continue;
        Value v;
        v.name = unescape(line.substr(0, eq));
        v.type = static_cast<DWORD>(
            std::strtoul(line.substr(eq + 1, colon - eq - 1).c_str(), nullptr, 10));
        const std::string hex = line.substr(colon + 1);
        // Two hex digits per byte, so a trailing odd digit is dropped. For example, 4:01000000
        // gives the four bytes of a REG_DWORD with value 1.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            v.data.push_back(static_cast<BYTE>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1])));
        current->values[upper(v.name)] = v;
    }
    return store;
}

// The whole store as the file holds it.
std::string fileText(const Store& store) {
    std::string out;
    for (const auto& [upperPath, key] : store) {
        out += '[' + escape(key.path) + "]\n";
        for (const auto& [upperName, v] : key.values) {
            out += escape(v.name) + '=' + std::to_string(v.type) + ':';
            for (BYTE b : v.data) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", b);
                out += hex;
            }
            out += '\n';
        }
    }
    return out;
}

// Replaces the file whole, so a failed write keeps what was there.
LSTATUS save(const Store& store) {
    if (registryFileName().empty()) return static_cast<LSTATUS>(ERROR_PATH_NOT_FOUND);
    std::error_code ec;
    // A failure here is not reported itself; it shows up as a failed write.
    std::filesystem::create_directories(userConfigFolder(), ec);
    const base::AtomicWriteResult r =
        base::writeFileAtomically(registryFileName(), fileText(store));
    if (r.ok) return static_cast<LSTATUS>(ERROR_SUCCESS);
    return static_cast<LSTATUS>(r.created ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED);
}

LSTATUS status(DWORD code) {
    return static_cast<LSTATUS>(code);
}

// Each open gives a new heap object, registered so RegCloseKey can check and free it. Opening the
// same path twice gives two handles, each to be closed.
HKEY handleFor(const std::string& path) {
    HKEY key = new HKEY__{path};
    openKeys().insert(key);
    return key;
}

// For "HKCU\A", lower_bound on "HKCU\A\" lands on the first possible subkey. A sibling such as
// "HKCU\AB" never matches the prefix.
bool hasSubkeys(const Store& store, const std::string& upperPath) {
    const std::string prefix = upperPath + "\\";
    const auto it = store.lower_bound(prefix);
    return it != store.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string registryFileName() {
    const std::string folder = userConfigFolder();
    return folder.empty() ? std::string() : folder + "/registry";
}

// The class, options, access and security arguments are ignored. The file is written only when a
// level was added, and the disposition reports a new key if any level was new.
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, void*, HKEY* result,
                        DWORD* disposition) {
    const std::string path = fullPath(key, subKey);
    if (path.empty() || !result) return status(ERROR_INVALID_HANDLE);
    Store store = load();
    bool created = false;
    // Every key on the way exists afterwards.
    for (std::size_t cut = path.find('\\');; cut = path.find('\\', cut + 1)) {
        const std::string part = cut == std::string::npos ? path : path.substr(0, cut);
        if (part.find('\\') != std::string::npos && !store.count(upper(part))) {
            store[upper(part)].path = part;
            created = true;
        }
        if (cut == std::string::npos) break;
    }
    if (created)
        if (LSTATUS s = save(store); s != 0) return s;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = handleFor(path);
    return status(ERROR_SUCCESS);
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, HKEY* result) {
    const std::string path = fullPath(key, subKey);
    if (path.empty() || !result) return status(ERROR_INVALID_HANDLE);
    // A root alone always opens. Any deeper key must already be in the file.
    if (path.find('\\') != std::string::npos && !load().count(upper(path)))
        return status(ERROR_FILE_NOT_FOUND);
    *result = handleFor(path);
    return status(ERROR_SUCCESS);
}

LSTATUS RegCloseKey(HKEY key) {
    // Predefined roots are never in the set, so closing one, or closing a handle twice, gives
    // ERROR_INVALID_HANDLE and frees nothing.
    if (openKeys().erase(key) == 0) return status(ERROR_INVALID_HANDLE);
    delete key;
    return status(ERROR_SUCCESS);
}

// A null or empty name means the value stored under the empty name. Data without size gives
// ERROR_INVALID_PARAMETER, and neither one gives just the type. For a 4-byte value with *size 2,
// *size becomes 4 and the call returns ERROR_MORE_DATA.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    const std::string path = fullPath(key, nullptr);
    if (path.empty()) return status(ERROR_INVALID_HANDLE);
    const Store store = load();
    const auto k = store.find(upper(path));
    if (k == store.end()) return status(ERROR_FILE_NOT_FOUND);
    const auto v = k->second.values.find(upper(name ? name : ""));
    if (v == k->second.values.end()) return status(ERROR_FILE_NOT_FOUND);
    if (type) *type = v->second.type;
    const auto needed = static_cast<DWORD>(v->second.data.size());
    if (!size) return status(data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS);
    if (data && *size < needed) {
        *size = needed;
        return status(ERROR_MORE_DATA);
    }
    if (data) std::copy(v->second.data.begin(), v->second.data.end(), data);
    *size = needed;
    return status(ERROR_SUCCESS);
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    const std::string path = fullPath(key, nullptr);
    if (path.empty()) return status(ERROR_INVALID_HANDLE);
    Store store = load();
    // The key entry is made here if missing, so setting a value through a handle whose key was
    // deleted brings the key back.
    Key& k = store[upper(path)];
    if (k.path.empty()) k.path = path;
    Value v;
    v.name = name ? name : "";
    v.type = type;
    // A null data pointer stores an empty value whatever size says.
    if (data) v.data.assign(data, data + size);
    // Setting a value again in another case replaces the old one and takes the new spelling.
    k.values[upper(v.name)] = v;
    return save(store);
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR name) {
    const std::string path = fullPath(key, nullptr);
    if (path.empty()) return status(ERROR_INVALID_HANDLE);
    Store store = load();
    const auto k = store.find(upper(path));
    if (k == store.end() || k->second.values.erase(upper(name ? name : "")) == 0)
        return status(ERROR_FILE_NOT_FOUND);
    return save(store);
}

// Only a key without subkeys is removed, and its values go with it.
LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey) {
    const std::string path = fullPath(key, subKey);
    if (path.empty()) return status(ERROR_INVALID_HANDLE);
    Store store = load();
    const std::string upperPath = upper(path);
    if (!store.count(upperPath)) return status(ERROR_FILE_NOT_FOUND);
    if (hasSubkeys(store, upperPath)) return status(ERROR_ACCESS_DENIED);
    store.erase(upperPath);
    return save(store);
}

}  // namespace win
