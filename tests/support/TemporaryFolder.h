// TemporaryFolder: a fresh folder for one test that works on real files,
// removed with everything in it when the helper goes.
//
// The helper makes TOP, named PREFIX-XXXXXX in the system's temporary folder
// ($TMPDIR, else /tmp), with every link on its way resolved, so that its
// names compare equal with what getcwd and realpath answer. The folder the
// test works in, path(), is TOP itself, or TOP/WITHIN when the test asks for
// room above it: names such as "../share/x" then stay inside TOP, where no
// other test sees them.
//
// Names given to the helper are relative to path(); an absolute name stands
// for itself. Writing a file or a link makes the folders on its way. An
// operation that cannot be done fails the test (non-fatally) and goes on; a
// TOP that cannot be made throws std::runtime_error. The folder is removed
// without following the links in it; a test that entered it is first taken
// back to the working directory it had before.
#ifndef VELORIN_TESTS_SUPPORT_TEMPORARYFOLDER_H
#define VELORIN_TESTS_SUPPORT_TEMPORARYFOLDER_H

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// The whole file at path, its bytes as they are; fails the test and answers
// "" when the file cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) {
        bytes << in.rdbuf();
    }
    if (!in || in.bad()) {
        ADD_FAILURE() << "cannot read " << path;
        return "";
    }
    return bytes.str();
}

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "velorin-test",
                             const std::string& within = "") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder " + pattern + ": " +
                                     std::strerror(errno));
        }
        char* resolved = ::realpath(pattern.c_str(), nullptr);
        top_ = resolved != nullptr ? resolved : pattern;
        std::free(resolved);
        path_ = within.empty() ? top_ : top_ + "/" + within;
        if (!within.empty()) {
            makeDirectory(path_);
        }
    }
    ~TemporaryFolder() {
        if (!returnTo_.empty() && ::chdir(returnTo_.c_str()) != 0) {
            ADD_FAILURE() << "cannot return to " << returnTo_;
        }
        std::error_code ignored;
        std::filesystem::remove_all(top_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder the test works in.
    const std::string& path() const { return path_; }
    // The fresh folder itself: path(), or the folder WITHIN lies in.
    const std::string& top() const { return top_; }
    std::string at(const std::string& name) const {
        return !name.empty() && name[0] == '/' ? name : path_ + "/" + name;
    }

    // Writes the bytes (any values, zero included) to the file; answers its
    // full name.
    std::string writeFile(const std::string& name, const std::string& bytes) const {
        const std::string full = at(name);
        makeParentOf(full);
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            ADD_FAILURE() << "cannot write " << full;
        }
        return full;
    }
    // The folder and every folder on its way.
    void makeDirectory(const std::string& name) const {
        std::error_code error;
        std::filesystem::create_directories(at(name), error);
        if (!std::filesystem::is_directory(at(name), error)) {
            ADD_FAILURE() << "cannot make the folder " << at(name) << ": " << error.message();
        }
    }
    // A symbolic link to target, kept as written.
    void makeSymbolicLink(const std::string& name, const std::string& target) const {
        const std::string full = at(name);
        makeParentOf(full);
        if (::symlink(target.c_str(), full.c_str()) != 0) {
            ADD_FAILURE() << "cannot link " << full << ": " << std::strerror(errno);
        }
    }

    // Whether anything, a dangling link included, stands at the name.
    bool exists(const std::string& name) const {
        struct stat status;
        return ::lstat(at(name).c_str(), &status) == 0;
    }
    // Whether a folder, not a link to one, stands at the name.
    bool isDirectory(const std::string& name) const {
        struct stat status;
        return ::lstat(at(name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }
    std::string readFile(const std::string& name) const { return ::readFile(at(name)); }

    // The names directly in path(), sorted.
    std::vector<std::string> list() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Everything below path(), relative to it and sorted; a folder (or a link
    // to one) ends with "/". Links are not followed into.
    std::vector<std::string> listAll() const {
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
            // Lexically: std::filesystem::relative would follow a link.
            const std::string relative = entry.path().lexically_relative(path_).string();
            entries.push_back(entry.is_directory() ? relative + "/" : relative);
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    // The readable regular files directly in path(), by name, with their
    // bytes: what a test compares after a run that must not change them.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : list()) {
            struct stat status;
            if (::lstat(at(name).c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                ::access(at(name).c_str(), R_OK) == 0) {
                files[name] = readFile(name);
            }
        }
        return files;
    }

    // Makes the named folder (path() when none) the working directory, until
    // the helper goes.
    void enter(const std::string& name = "") {
        if (returnTo_.empty()) {
            char* current = ::getcwd(nullptr, 0);
            returnTo_ = current != nullptr ? current : "/";
            std::free(current);
        }
        const std::string where = name.empty() ? path_ : at(name);
        if (::chdir(where.c_str()) != 0) {
            ADD_FAILURE() << "cannot enter " << where << ": " << std::strerror(errno);
        }
    }

private:
    void makeParentOf(const std::string& full) const {
        const std::string parent = std::filesystem::path(full).parent_path().string();
        if (!parent.empty()) {
            makeDirectory(parent);
        }
    }

    std::string top_;
    std::string path_;
    std::string returnTo_;
};

#endif
