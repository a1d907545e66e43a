#pragma once

#include <cstdint>

namespace platform {

// Copies a band of rows: the presented frame, shared out by a RowSplit.
class RowCopy {
  public:
    virtual void Rows(int32_t first, int32_t end) const = 0;

  protected:
    ~RowCopy() = default;
};

// Calls copy.Rows(first, end) for bands that together cover rows
// 0 ... rows - 1 once, on any threads, and returns when all are done.
using RowSplit = void (*)(int32_t rows, const RowCopy& copy);

} // namespace platform
