/*
 * Forwards EntryStream's calls to the owned ZipEntryReader, which does the reading and checking.
 * The special members are defined here, where ZipEntryReader is a complete type, since unique_ptr
 * needs that to destroy it.
 */
#include "ondrel/entry_stream.h"

#include "zip_archive.h"

namespace ondrel {

EntryStream::EntryStream(std::unique_ptr<ZipEntryReader> reader) : reader_(std::move(reader)) {}
EntryStream::~EntryStream() = default;
EntryStream::EntryStream(EntryStream&&) noexcept = default;
EntryStream& EntryStream::operator=(EntryStream&&) noexcept = default;

std::uint64_t EntryStream::size() const {
    return reader_->size();
}

std::span<const uint8_t> EntryStream::Next(std::size_t count) {
    // The buffer only grows, so small reads after a large one allocate nothing.
    if (buffer_.size() < count) buffer_.resize(count);
    std::span<uint8_t> piece(buffer_.data(), count);
    reader_->Read(piece);
    return piece;
}

void EntryStream::Finish() {
    reader_->Finish();
}

}  // namespace ondrel
