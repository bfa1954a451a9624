#include "TFileStream.h"

#include "Exceptions.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TStreamSeam realSeam;
TStreamSeam* seam = &realSeam;

} // namespace

ssize_t TStreamSeam::Read(int fd, void* buffer, size_t count, int64_t position) {
    return ::pread(fd, buffer, count, static_cast<off_t>(position));
}

ssize_t TStreamSeam::Write(int fd, const void* buffer, size_t count, int64_t position) {
    return ::pwrite(fd, buffer, count, static_cast<off_t>(position));
}

int TStreamSeam::Status(int fd, struct stat& status) {
    return ::fstat(fd, &status);
}

int TStreamSeam::PathStatus(const std::string& path, struct stat& status) {
    return ::stat(path.c_str(), &status);
}

void TFileStream::SetSeam(TStreamSeam* newSeam) {
    seam = newSeam ? newSeam : &realSeam;
}

TFileStream::TFileStream(const std::string& fileName) : fileName_(fileName) {
    fd_ = ::open(fileName.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0)
        throw EFOpenError(fileName);
    // A savegame that nobody may write was made read-only to protect it; rights
    // that ignore the permission bits (root's) must not overrule that.
    constexpr mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & anyWrite) == 0) {
        ::close(fd_);
        fd_ = -1;
        throw EFOpenError(fileName);
    }
}

TFileStream::~TFileStream() {
    if (fd_ >= 0)
        ::close(fd_);
}

int64_t TFileStream::Seek(int64_t offset) {
    position_ = offset < 0 ? 0 : offset;
    return position_;
}

int64_t TFileStream::Size() const {
    struct stat st {};
    if (seam->Status(fd_, st) != 0)
        return -1;
    return st.st_size;
}

// The open file's size, once its name still stands for it. Writes into a
// file deleted, or replaced by another at its name, would vanish with the
// program; a file renamed away still has a link and keeps taking them. (A
// name that stands for the open file is enough: one of /proc/self/fd stands
// for a file that never had a link.)
int64_t TFileStream::WritableSize() const {
    struct stat file {};
    if (seam->Status(fd_, file) != 0)
        throw EWriteError();
    struct stat named {};
    if (seam->PathStatus(fileName_, named) == 0) {
        if (named.st_dev != file.st_dev || named.st_ino != file.st_ino)
            throw EWriteError();
    } else if (errno != ENOENT && errno != ENOTDIR) {
        throw EWriteError(); // what stands at the name cannot be told
    } else if (file.st_nlink == 0) {
        throw EWriteError(); // deleted
    }
    return file.st_size;
}

size_t TFileStream::Read(void* buffer, size_t count) {
    auto* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = seam->Read(fd_, out + done, count - done, position_);
        if (n < 0 && errno == EINTR)
            continue;
        // A failing device is no end of the file: what was not read must not
        // pass for bytes the file does not hold.
        if (n < 0)
            throw EReadError();
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
        position_ += n;
    }
    return done;
}

void TFileStream::ReadBuffer(void* buffer, size_t count) {
    if (Read(buffer, count) != count)
        throw EReadError();
}

void TFileStream::Write(const void* buffer, size_t count) {
    const TWriteBlock block{position_, buffer, count};
    Write(std::span(&block, 1));
}

void TFileStream::Write(std::span<const TWriteBlock> blocks) {
    CheckWrite(blocks);
    for (const TWriteBlock& block : blocks)
        WriteChecked(block);
}

void TFileStream::CheckWrite(std::span<const TWriteBlock> blocks) const {
    if (blocks.empty())
        return;
    const int64_t size = WritableSize();
    for (const TWriteBlock& block : blocks)
        if (block.Position < 0 || block.Position > size ||
            block.Count > static_cast<uint64_t>(size - block.Position))
            throw EWriteError();
}

void TFileStream::WriteChecked(const TWriteBlock& block) {
    position_ = block.Position;
    const auto* in = static_cast<const char*>(block.Data);
    size_t done = 0;
    while (done < block.Count) {
        const ssize_t n = seam->Write(fd_, in + done, block.Count - done, position_);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw EWriteError();
        done += static_cast<size_t>(n);
        position_ += n;
    }
}
