// TempDirectory: a fresh directory under the system's temporary folder for
// tests that work on real files; removed with everything in it at the end.
#ifndef VELORIN_TESTS_TEMPDIRECTORY_H
#define VELORIN_TESTS_TEMPDIRECTORY_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

class TempDirectory {
public:
    TempDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "corvane-io-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary directory");
        }
        path_ = pattern;
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Writes bytes (any values, zero included) to the named file; answers its full name.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::string full = file(name);
        std::ofstream out(full, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return full;
    }

    static std::string read(const std::string& fullName) {
        std::ifstream in(fullName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static bool present(const std::string& fullName) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(fullName, ignored));
    }

private:
    std::string path_;
};

#endif
