#pragma once
// The recent-file list: four paths, newest first, kept in the profile's
// "Recent File List" section as File1 .. File4.
#include <string>
#include <vector>

namespace cw {

class IProfile;

class RecentFileList {
public:
    explicit RecentFileList(int size) : size_(size) {}

    void ReadList(const IProfile& profile);
    // Empty slots are written as empty strings, which read back as absent.
    void WriteList(IProfile& profile) const;

    // Puts the path first, dropping an earlier entry of the same path and
    // whatever falls off the end.
    void Add(const std::string& path);
    void Remove(int index);

    const std::vector<std::string>& Entries() const { return entries_; }
    int Size() const { return size_; }

private:
    int size_;
    std::vector<std::string> entries_;
};

}  // namespace cw
