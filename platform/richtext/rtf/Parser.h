#pragma once

// The RTF tokenizer and state machine shared by the document reader and the
// plain-text extraction. Both see exactly the same text, paragraphs and
// pictures, which is what keeps plainText() equal to the document's text.

#include "platform/richtext/rtf/CodePages.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Rtf::Detail {

enum class Dest : std::uint8_t {
    Text,       // shown text
    Skip,       // ignored group (unknown \* destinations, tables we do not show)
    FontTable,  // font names and character sets
    ColorTable, // colour components
    Pict,       // picture properties and data
    FieldInst,  // field instruction text (the link target)
    ListTable,
    ListOverrideTable,
    Pn, // old-style paragraph numbering of a rich-edit control
};

enum class Owner : std::uint8_t { None, Pict, Pn, FontTable };

enum Underline : std::uint8_t { UlNone, UlSingle, UlDotted, UlDash, UlDashDot, UlDashDotDot, UlWave };
enum VAlign : std::uint8_t { VNone, VSuper, VSub };
enum ListKind : std::uint8_t {
    ListNone,
    ListBullet,
    ListDecimal,
    ListLowerAlpha,
    ListUpperAlpha,
    ListLowerRoman,
    ListUpperRoman
};

struct CharState
{
    int font = -1; // RTF font number, -1 for the default font
    int halfPoints = 24;
    int fg = 0;    // colour table index, 0 = automatic
    int bg = 0;    // colour table index, 0 = none
    int href = -1; // index into Tables::hrefs
    int codePage = 1252;
    Underline underline = UlNone;
    VAlign valign = VNone;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    bool protect = false;
    bool operator==(const CharState &) const = default;
};

struct ParaState
{
    int align = 0;                                      // 0 left, 1 centre, 2 right, 3 justified
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0; // twips
    bool slmult = false;
    QList<int> tabs; // position (twips) * 4 + kind (0 left, 1 centre, 2 right, 3 decimal)
    int pendingTabKind = 0;
    ListKind pnKind = ListNone; // from {\*\pn ...}
    int pnLevel = 0;
    int ls = 0; // \lsN, 0 = none
    int ilvl = 0;
    bool inTable = false; // \intbl: the paragraph is in a table cell
};

// A paragraph as it ends, with its list resolved.
struct ParaFormat
{
    const ParaState *state = nullptr;
    ListKind list = ListNone;
    int listLevel = 0;
    int listKey = 0; // paragraphs of one list share the key
};

struct Picture
{
    QByteArray kind;   // "pngblip", "jpegblip", "dibitmap", "wmetafile", "emfblip", ...
    int kindParam = 0; // \wmetafileN mapping mode, \dibitmapN
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    QByteArray data;
};

struct Font
{
    QString name;
    int charset = 0;
    int cpg = 0;
    QByteArray nameBytes;
};

struct Tables
{
    QHash<int, Font> fonts;
    QList<int> colors; // 0xRRGGBB, or -1 for automatic
    QStringList hrefs;
    int deff = 0;
    int ansiCodePage = 1252;

    int codePageOfFont(int number) const
    {
        auto it = fonts.constFind(number);
        if (it == fonts.constEnd())
            return ansiCodePage;
        if (it->cpg > 0)
            return it->cpg;
        int cp = CodePages::forCharset(it->charset, ansiCodePage);
        if (cp == CodePages::Symbol && it->name.compare(u"Symbol", Qt::CaseInsensitive) != 0)
            cp = CodePages::PrivateSymbol;
        return cp;
    }
};

enum class Kw : std::uint8_t;

// The group-scoped state.
struct State
{
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    Owner owner = Owner::None;
    std::uint8_t uc = 1;
    int field = -1; // index into the parser's fields
};

class ParserBase
{
public:
    static constexpr int MaxDepth = 400;
    static bool isRtf(const QByteArray &bytes);

protected:
    static int keyword(std::string_view word);
    static QString linkTarget(const QString &instruction);
};

// Sink: text(run, char state, tables), paragraph(ParaFormat, char state, tables),
// finish(ParaFormat, trailingParagraph, tables), picture(Picture, char state, tables),
// and a constant wantsPictureData. Tables: cellStart(cell right edges in twips of
// the row) before a cell's first content, cellEnd(ParaFormat, char state, tables)
// at its end, rowEnd(), and tableEnd() before the first content after the table.
template<class Sink> class Parser : public ParserBase
{
public:
    explicit Parser(Sink &sink) : m_sink(sink) {}

    void parse(const QByteArray &rtf);
    const Tables &tables() const { return m_tables; }

private:
    State &st() { return m_stack.back(); }
    void pushGroup();
    void popGroup();
    const char *controlWord(const char *p, const char *end);
    void handleWord(std::string_view word, bool hasParam, int param);
    // One handler per destination; those returning bool say whether the word was theirs.
    bool destinationWord(Kw kw);
    void fontTableWord(Kw kw, int param);
    void colorTableWord(Kw kw, int param);
    void pictureWord(Kw kw, bool hasParam, int param);
    void numberingWord(Kw kw, int param);
    void listTableWord(Kw kw, int param);
    void listOverrideWord(Kw kw, int param);
    void fieldInstructionWord(Kw kw, int param);
    bool characterWord(Kw kw, bool hasParam, int param);
    bool paragraphWord(Kw kw, bool hasParam, int param);
    void textWord(Kw kw, int param);
    void textBytes(const char *p, const char *end);
    void textChar(char16_t c);
    void flushBytes();
    void flushRun();
    void appendShown(char16_t c);
    void paragraph();
    void endParagraphFormat(ParaFormat &out) const;
    void setCodePage();
    void tableContext();
    void endCell();
    void endRow();

    Sink &m_sink;
    Tables m_tables;
    std::vector<State> m_stack;
    QString m_run;
    QByteArray m_pendingBytes; // multi-byte code page text not yet decoded
    int m_pendingCodePage = 0;
    const char16_t *m_table = nullptr;
    int m_tableCodePage = -1;
    int m_hexHigh = -1;
    int m_skip = 0;     // fallback characters still to skip after \uN
    int m_overflow = 0; // groups beyond MaxDepth
    bool m_star = false;
    bool m_trailingPar = false;
    Picture m_pict;
    ParaState m_pn; // collected inside {\*\pn ...}
    int m_fontNumber = 0;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    struct ListDef
    {
        int id = 0;
        int levels = 0;
        std::uint8_t nfc[9] = {};
    };
    std::vector<ListDef> m_lists;
    QHash<int, int> m_overrides; // \ls number -> list id
    int m_overrideId = 0;
    QStringList m_fields; // instruction text per field
    QList<int> m_cellx;   // right edges of the cells of the row being defined
    bool m_tableOpen = false;
    bool m_cellOpen = false;
};

} // namespace Rtf::Detail

#include "platform/richtext/rtf/ParserImpl.h"
