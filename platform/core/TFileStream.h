#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// The system calls behind a TFileStream. Tests install their own to make
// reads or writes fail, come up short, or to watch every write.
class TStreamSeam {
public:
    virtual ~TStreamSeam() = default;
    virtual ssize_t Read(int fd, void* buffer, size_t count, int64_t position);
    virtual ssize_t Write(int fd, const void* buffer, size_t count, int64_t position);
    // fstat of the open file and stat of a path: 0, or -1 with errno set.
    virtual int Status(int fd, struct stat& status);
    virtual int PathStatus(const std::string& path, struct stat& status);
};

// Count bytes from Data, to be written at Position.
struct TWriteBlock {
    int64_t Position;
    const void* Data;
    size_t Count;
};

// A stream on an existing file, opened for reading and writing and shared with
// other programs. It never creates, truncates or lengthens the file, and
// writes only into the file that its name still stands for.
class TFileStream {
public:
    // EFOpenError when the file cannot be opened for reading and writing, is
    // no regular file, or has no write permission bit set at all.
    explicit TFileStream(const std::string& fileName);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    const std::string& FileName() const { return fileName_; }
    int64_t Position() const { return position_; }
    int64_t Seek(int64_t offset); // from the start of the file
    int64_t Size() const;

    // Reads what the file holds, up to count bytes; returns the bytes read.
    // A read the system refuses is EReadError.
    size_t Read(void* buffer, size_t count);
    // Reads exactly count bytes, else EReadError.
    void ReadBuffer(void* buffer, size_t count);
    // Writes all count bytes inside the file, else EWriteError. Nothing is
    // written when the bytes would reach past the end of the file, when the
    // file has been deleted, or when its name now stands for another file;
    // a file only renamed away takes the write.
    void Write(const void* buffer, size_t count);
    // Writes every block at its position, in order, once all of them have
    // passed Write's checks: a refused check writes none of them. A write
    // that fails part-way is EWriteError, the blocks before it written.
    void Write(std::span<const TWriteBlock> blocks);
    // Those checks alone, of one look at the file: EWriteError unless every
    // block lies inside the file and its name still stands for it.
    void CheckWrite(std::span<const TWriteBlock> blocks) const;

    // Replaces the system calls of every stream; nullptr restores the real ones.
    static void SetSeam(TStreamSeam* seam);

private:
    int64_t WritableSize() const;
    void WriteChecked(const TWriteBlock& block);

    std::string fileName_;
    int fd_ = -1;
    int64_t position_ = 0;
};
