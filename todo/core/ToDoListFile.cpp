#include "todo/core/ToDoListFile.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace todofile {
namespace {

// A small element tree: the file is looked up by element names, in any order
// of siblings, like the document it was written from.
struct Node
{
    QString name;
    QString text;
    std::vector<std::unique_ptr<Node>> children;

    const Node *child(QStringView childName) const
    {
        for (const auto &c : children)
            if (c->name == childName)
                return c.get();
        return nullptr;
    }
};

struct Tree
{
    std::unique_ptr<Node> root;
    QString error;
};

Tree parse(const QByteArray &bytes)
{
    Tree tree;
    QXmlStreamReader xml(bytes);
    std::vector<Node *> stack;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            auto node = std::make_unique<Node>();
            node->name = xml.name().toString();
            Node *raw = node.get();
            if (stack.empty()) {
                if (tree.root)
                    break; // a second root is reported by the reader as an error
                tree.root = std::move(node);
            } else {
                stack.back()->children.push_back(std::move(node));
            }
            stack.push_back(raw);
        } else if (token == QXmlStreamReader::Characters) {
            if (!stack.empty())
                stack.back()->text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            if (!stack.empty())
                stack.pop_back();
        }
    }
    if (xml.hasError())
        tree.error =
            u"line %1, column %2: %3"_s.arg(xml.lineNumber()).arg(xml.columnNumber()).arg(xml.errorString());
    else if (!tree.root)
        tree.error = u"no root element"_s;
    return tree;
}

int number(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : -1;
}

// Puts a value into the leftmost empty cell of a row; an empty value becomes a
// single blank so that the cell counts as taken. Values beyond the row are dropped.
void fillRow(QStringList &row, const QString &value)
{
    for (QString &cell : row) {
        if (cell.isEmpty()) {
            cell = value.isEmpty() ? u" "_s : value;
            return;
        }
    }
}

class Reader
{
public:
    Reader(ToDoReadResult &result, bool complete) : m_result(result), m_complete(complete) {}

    // Each step stops the reading at the first missing element.
    bool need(const Node *parent, QStringView name, const Node **out)
    {
        *out = parent ? parent->child(name) : nullptr;
        if (!*out) {
            fail(u"element %1 missing"_s.arg(name));
            return false;
        }
        return true;
    }

    void fail(const QString &why)
    {
        if (m_result.state != ToDoLoadState::Damaged) {
            m_result.state = ToDoLoadState::Damaged;
            m_result.error = why;
        }
    }

    void run(const Node *root)
    {
        ToDoList &list = m_result.list;
        if (root->name != u"ToDoList") {
            fail(u"root element is %1, not ToDoList"_s.arg(root->name));
            return;
        }

        const Node *position = nullptr;
        const Node *value = nullptr;
        if (!need(root, u"WindowPosition", &position))
            return;
        if (!need(position, u"Left", &value))
            return;
        list.left = number(value->text);
        if (!need(position, u"Top", &value))
            return;
        list.top = number(value->text);
        if (!need(position, u"Width", &value))
            return;
        list.width = number(value->text);
        if (!need(position, u"Height", &value))
            return;
        list.height = number(value->text);

        const Node *info = nullptr;
        if (!need(root, u"ColumnInfo", &info))
            return;
        if (!need(info, u"RowCount", &value))
            return;
        const int storedRows = number(value->text);
        if (!need(info, u"ColumnCount", &value))
            return;
        const int storedColumns = number(value->text);
        // Unreadable or negative counts still leave the header row and one column.
        int dataRows = qBound(0, storedRows, kMaxRows);
        int columns = qBound(1, storedColumns, kMaxColumns);
        // Counts that disagree with the rows and columns the file holds lose
        // nothing: the table takes the size of its content, and the file is
        // treated as damaged so that a copy of it is kept.
        const QSize held = contentSize(root);
        if (held.height() >= 0 && held.height() != storedRows)
            dataRows = qMin(held.height(), kMaxRows);
        if (held.width() > 0 && held.width() != storedColumns)
            columns = qMin(held.width(), kMaxColumns);
        if ((held.height() >= 0 && held.height() != storedRows) ||
            (held.width() > 0 && held.width() != storedColumns) || storedRows < 0 || storedColumns < 1)
            fail(u"ColumnInfo gives %1 rows and %2 columns, the file holds %3 rows and %4 columns"_s
                     .arg(info->child(u"RowCount")->text.trimmed(),
                          info->child(u"ColumnCount")->text.trimmed())
                     .arg(qMax(0, held.height()))
                     .arg(qMax(0, held.width())));
        const int rows = qMin(dataRows + 1, qMax(1, kMaxCells / columns));
        list.cells.clear();
        list.columnWidths.clear();
        list.alignments.clear();
        list.resize(rows, columns, kDefaultColumnWidth);

        if (const Node *bold = info->child(u"HeaderTextBold"))
            list.headerTextBold = bold->text == u"TRUE";
        if (const Node *lines = info->child(u"DrawGridLines"))
            list.drawGridLines = lines->text == u"TRUE";

        if (const Node *skin = root->child(u"Skin")) {
            if (!need(skin, u"SkinName", &value))
                return;
            list.skinName = value->text;
            if (list.skinName == u"No Skin") {
                list.skinPath.clear();
            } else {
                if (!need(skin, u"SkinPath", &value))
                    return;
                list.skinPath = value->text;
            }
        }

        const Node *header = nullptr;
        if (!need(root, u"ColumnHeader", &header))
            return;
        int i = 0;
        for (const auto &column : header->children) {
            if (column->name != u"Column")
                continue;
            if (i >= columns)
                break; // entries beyond the column count have no place
            if (!need(column.get(), u"ColumnWidth", &value))
                return;
            list.columnWidths[i] = qMax(2, number(value->text));
            if (!need(column.get(), u"ColumnCaption", &value))
                return;
            fillRow(list.cells[0], value->text);
            if (!need(column.get(), u"ColumnAlignment", &value))
                return;
            list.alignments[i] = alignmentFromName(value->text);
            ++i;
        }

        const Node *content = nullptr;
        if (!need(root, u"ToDoContent", &content))
            return;
        int r = 1;
        for (const auto &row : content->children) {
            if (row->name != u"Column")
                continue;
            if (r >= rows)
                break;
            for (const auto &text : row->children)
                if (text->name == u"Text")
                    fillRow(list.cells[r], text->text);
            ++r;
        }
    }

private:
    // Data rows (height) and columns (width) that the file holds, -1 where it
    // does not tell: a file cut short holds less than it meant to.
    QSize contentSize(const Node *root) const
    {
        QSize size(-1, -1);
        if (!m_complete)
            return size;
        const Node *header = root->child(u"ColumnHeader");
        const Node *content = root->child(u"ToDoContent");
        int headerColumns = 0;
        if (header)
            for (const auto &column : header->children)
                headerColumns += column->name == u"Column" ? 1 : 0;
        int rows = 0;
        int widest = 0;
        if (content) {
            for (const auto &row : content->children) {
                if (row->name != u"Column")
                    continue;
                ++rows;
                int texts = 0;
                for (const auto &text : row->children)
                    texts += text->name == u"Text" ? 1 : 0;
                widest = qMax(widest, texts);
            }
            size.setHeight(rows);
        }
        // The header names the columns; without one the widest row does.
        if (headerColumns > 0)
            size.setWidth(headerColumns);
        else if (header && content)
            size.setWidth(widest);
        return size;
    }

    ToDoReadResult &m_result;
    bool m_complete;
};

void writeText(QXmlStreamWriter &xml, const QString &name, const QString &value)
{
    xml.writeTextElement(name, value);
}

} // namespace

ToDoReadResult read(const QByteArray &bytes)
{
    ToDoReadResult result;
    result.list = defaultToDoList();
    // Until the file gives a place, the window is centred.
    result.list.left = std::numeric_limits<int>::min();
    result.list.top = std::numeric_limits<int>::min();
    const Tree tree = parse(bytes);
    if (!tree.error.isEmpty()) {
        result.state = ToDoLoadState::Damaged;
        result.error = tree.error;
    }
    if (tree.root) {
        Reader reader(result, tree.error.isEmpty());
        reader.run(tree.root.get());
    }
    return result;
}

QByteArray write(const ToDoList &list)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(u"ToDoList"_s);

    xml.writeStartElement(u"WindowPosition"_s);
    writeText(xml, u"Left"_s, QString::number(list.left));
    writeText(xml, u"Top"_s, QString::number(list.top));
    writeText(xml, u"Width"_s, QString::number(list.width));
    writeText(xml, u"Height"_s, QString::number(list.height));
    xml.writeEndElement();

    xml.writeStartElement(u"ColumnInfo"_s);
    writeText(xml, u"RowCount"_s, QString::number(list.rowCount() - 1));
    writeText(xml, u"ColumnCount"_s, QString::number(list.columnCount()));
    writeText(xml, u"HeaderTextBold"_s, list.headerTextBold ? u"TRUE"_s : u"FALSE"_s);
    writeText(xml, u"DrawGridLines"_s, list.drawGridLines ? u"TRUE"_s : u"FALSE"_s);
    xml.writeEndElement();

    xml.writeStartElement(u"Skin"_s);
    writeText(xml, u"SkinName"_s, list.skinName);
    writeText(xml, u"SkinPath"_s, list.skinPath);
    xml.writeEndElement();

    const QStringList noCells;
    const QStringList &header = list.cells.isEmpty() ? noCells : list.cells.first();
    xml.writeStartElement(u"ColumnHeader"_s);
    for (int c = 0; c < list.columnCount(); ++c) {
        xml.writeStartElement(u"Column"_s);
        writeText(xml, u"ColumnCaption"_s, header.value(c));
        writeText(xml, u"ColumnWidth"_s, QString::number(list.columnWidths.at(c)));
        writeText(xml, u"ColumnAlignment"_s, alignmentName(list.alignments.value(c, ALIGNLEFT)));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(u"ToDoContent"_s);
    for (int r = 1; r < list.rowCount(); ++r) {
        xml.writeStartElement(u"Column"_s);
        for (int c = 0; c < list.columnCount(); ++c)
            writeText(xml, u"Text"_s, list.cells.at(r).value(c));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    // Line feeds inside values are read back as line feeds, so CR LF here
    // changes only the layout of the file.
    out.replace("\n", "\r\n");
    return out;
}

void placeWindow(ToDoList &list, const QRect &desktop, const QSize &screen, int minimumClientWidth)
{
    if (list.width < minimumClientWidth)
        list.width = kNewTableWidth;
    if (list.height < 50)
        list.height = kNewTableHeight;
    const int desktopRight = desktop.x() + desktop.width();
    const int desktopBottom = desktop.y() + desktop.height();
    if (!(desktop.x() - list.width < list.left && list.left < desktopRight - 10))
        list.left = static_cast<int>(std::lround(screen.width() / 2.0 - list.width / 2.0));
    if (!(desktop.y() - list.height < list.top && list.top < desktopBottom - 10))
        list.top = static_cast<int>(std::lround(screen.height() / 2.0 - list.height / 2.0));
}

QString alignmentName(TCellAlignment alignment)
{
    switch (alignment) {
    case ALIGNCENTER:
        return u"CENTER"_s;
    case ALIGNRIGHT:
        return u"RIGHT"_s;
    case ALIGNLEFT:
        break;
    }
    return u"LEFT"_s;
}

TCellAlignment alignmentFromName(const QString &name)
{
    if (name == u"CENTER")
        return ALIGNCENTER;
    if (name == u"RIGHT")
        return ALIGNRIGHT;
    return ALIGNLEFT;
}

} // namespace todofile
