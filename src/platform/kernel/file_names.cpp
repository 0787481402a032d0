/*
 * Matches file names against DOS-style patterns, ignoring case, with '?' for one character and '*'
 * for any run. matchFrom scans once, remembering the last star and backtracking to it on a
 * mismatch. wildcardMatch adds the rule that names without a dot also match patterns ending in
 * ".*" or ".".
 */
#include <cctype>
#include <string>

#include "platform/kernel/files.h"

namespace win {
namespace {

bool matchFrom(std::string_view p, std::string_view n) {
    std::size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        // At a star, it records where the star and the name stood. The star first takes no
        // characters.
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() &&
                   (p[pi] == '?' || std::toupper(static_cast<unsigned char>(p[pi])) ==
                                        std::toupper(static_cast<unsigned char>(n[ni])))) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            // On a mismatch, the last star takes one more character of the name, and matching
            // resumes just after the star.
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars may match nothing, so "abc*" takes "abc".
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

}  // namespace

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    if (matchFrom(pattern, name)) return true;
    // A name with a dot gets no second chance. "README" against "*.*" fails the plain match, then
    // matches "*" once ".*" is cut off.
    if (name.find('.') != std::string_view::npos) return false;
    // "*.*" and "name.*" also take names without an extension, as does "name.".
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
        return matchFrom(pattern.substr(0, pattern.size() - 2), name);
    if (!pattern.empty() && pattern.back() == '.')
        return matchFrom(pattern.substr(0, pattern.size() - 1), name);
    return false;
}

}  // namespace win
