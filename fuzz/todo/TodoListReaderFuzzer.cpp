// Any bytes as "ToDoList.xml": the reader must give a consistent table, and
// what it gives must survive writing and reading. (Empty cells come back as
// blanks once, so the comparison starts after one round.)
#include "todo/core/ToDoListFile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ToDoReadResult result = todofile::read(bytes);
    const ToDoList &list = result.list;
    if (list.rowCount() < 1 || list.columnCount() < 1 || list.alignments.size() != list.columnCount())
        std::abort();
    for (const QStringList &row : list.cells)
        if (row.size() != list.columnCount())
            std::abort();

    const ToDoReadResult first = todofile::read(todofile::write(list));
    if (first.state != ToDoLoadState::Okay)
        std::abort();
    const QByteArray written = todofile::write(first.list);
    const ToDoReadResult again = todofile::read(written);
    if (again.state != ToDoLoadState::Okay || todofile::write(again.list) != written)
        std::abort();
    return 0;
}
