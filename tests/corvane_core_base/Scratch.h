// Scratch: a temporary directory made for one test and removed after it, with
// helpers to fill it with files, folders and symbolic links. It also restores
// the working directory and PATH that the test may change.
#ifndef TESTS_CORVANE_CORE_BASE_SCRATCH_H
#define TESTS_CORVANE_CORE_BASE_SCRATCH_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/corebase-XXXXXX";
        char* made = ::mkdtemp(pattern);
        if (made) {
            // Resolved once, so that expectations compare with what getcwd reports.
            char* resolved = ::realpath(made, nullptr);
            root_ = resolved ? resolved : made;
            ::free(resolved);
        }
        char* cwd = ::getcwd(nullptr, 0);
        savedDirectory_ = cwd ? cwd : "/";
        ::free(cwd);
        const char* path = ::getenv("PATH");
        hadPath_ = path != nullptr;
        savedPath_ = path ? path : "";
    }

    ~Scratch() {
        if (::chdir(savedDirectory_.c_str()) != 0) {
            ADD_FAILURE() << "cannot return to " << savedDirectory_;
        }
        if (hadPath_) {
            ::setenv("PATH", savedPath_.c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
        if (!root_.empty()) {
            std::string command = "rm -rf '" + root_ + "'";
            if (std::system(command.c_str()) != 0) {
                ADD_FAILURE() << "cannot remove " << root_;
            }
        }
    }

    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& root() const { return root_; }
    std::string at(const std::string& relative) const { return root_ + "/" + relative; }

    // Makes every folder of the relative path.
    void folder(const std::string& relative) const {
        std::string built = root_;
        std::size_t from = 0;
        while (from <= relative.size()) {
            std::size_t slash = relative.find('/', from);
            std::size_t end = slash == std::string::npos ? relative.size() : slash;
            built += "/" + relative.substr(from, end - from);
            ::mkdir(built.c_str(), 0700);
            from = end + 1;
        }
    }

    // Makes an executable file, with its folders.
    void file(const std::string& relative) const {
        std::size_t slash = relative.rfind('/');
        if (slash != std::string::npos) {
            folder(relative.substr(0, slash));
        }
        std::ofstream(at(relative)) << "#!/bin/sh\n";
        ::chmod(at(relative).c_str(), 0700);
    }

    // Makes the symbolic link `relative` pointing at `target` (kept as given).
    void link(const std::string& relative, const std::string& target) const {
        std::size_t slash = relative.rfind('/');
        if (slash != std::string::npos) {
            folder(relative.substr(0, slash));
        }
        ASSERT_EQ(0, ::symlink(target.c_str(), at(relative).c_str())) << relative;
    }

    void enter(const std::string& relative = "") const {
        std::string where = relative.empty() ? root_ : at(relative);
        ASSERT_EQ(0, ::chdir(where.c_str())) << where;
    }

private:
    std::string root_;
    std::string savedDirectory_;
    std::string savedPath_;
    bool hadPath_ = false;
};

#endif
