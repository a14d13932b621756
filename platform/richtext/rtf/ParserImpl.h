#pragma once

// Template part of Parser.h; include Parser.h instead.

#include <algorithm>
#include <cstdint>

namespace Rtf::Detail {

enum class Kw : std::uint8_t {
    Unknown,
    // document and tables
    Rtf,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    FontTable,
    ColorTable,
    F,
    FCharset,
    Cpg,
    Red,
    Green,
    Blue,
    SkipDest,
    ShpPict,
    Upr,
    Ud,
    // character formatting
    Plain,
    B,
    I,
    Ul,
    UlNone,
    UlD,
    UlDash,
    UlDashD,
    UlDashDd,
    UlWave,
    UlOther,
    Strike,
    Fs,
    Cf,
    Cb,
    Highlight,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Dn,
    V,
    Protect,
    // paragraphs
    Pard,
    Par,
    Line,
    Tab,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    SlMult,
    Tx,
    Tqr,
    Tqc,
    Tqdec,
    Cell,
    Row,
    NestCell,
    NestRow,
    Trowd,
    Cellx,
    Intbl,
    Sect,
    Page,
    // lists
    PnText,
    Pn,
    PnLvlBlt,
    PnLvlBody,
    PnLvlCont,
    PnLvl,
    PnDec,
    PnLcltr,
    PnUcltr,
    PnLcrm,
    PnUcrm,
    PnTxt,
    ListText,
    Ls,
    Ilvl,
    ListTable,
    ListOverrideTable,
    List,
    ListId,
    ListLevel,
    LevelNfc,
    ListOverride,
    // pictures
    Pict,
    PngBlip,
    JpegBlip,
    DiBitmap,
    WBitmap,
    WMetafile,
    EmfBlip,
    MacPict,
    PmMetafile,
    Picw,
    Pich,
    PicwGoal,
    PichGoal,
    PicScaleX,
    PicScaleY,
    Bin,
    // fields
    Field,
    FldInst,
    FldRslt,
    // special characters
    EmDash,
    EnDash,
    EmSpace,
    EnSpace,
    QmSpace,
    Bullet,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
    Zwj,
    Zwnj,
    LtrMark,
    RtlMark,
    U,
    Uc,
};

template<class Sink> void Parser<Sink>::parse(const QByteArray &rtf)
{
    m_stack.clear();
    m_stack.reserve(64);
    m_stack.emplace_back();
    const char *p = rtf.constData();
    const char *end = p + rtf.size();
    bool started = false;
    while (p < end) {
        const char c = *p;
        if (c == '{') {
            ++p;
            pushGroup();
            started = true;
        } else if (c == '}') {
            ++p;
            popGroup();
            if (started && m_stack.size() == 1 && m_overflow == 0)
                break; // the document's root group is closed: anything after it is not RTF
        } else if (c == '\\') {
            p = controlWord(p + 1, end);
        } else if (c == '\r' || c == '\n') {
            ++p;
        } else {
            const char *q = p + 1;
            while (q < end && *q != '{' && *q != '}' && *q != '\\' && *q != '\r' && *q != '\n')
                ++q;
            if (m_overflow == 0 && m_stack.size() > 1)
                textBytes(p, q);
            p = q;
        }
    }
    flushBytes();
    flushRun();
    bool trailingParagraph = m_trailingPar;
    if (m_tableOpen) {
        // The text ends inside the table: its last paragraph mark stays in there.
        m_sink.tableEnd();
        m_tableOpen = m_cellOpen = false;
        trailingParagraph = false;
    }
    ParaFormat pf;
    endParagraphFormat(pf);
    m_sink.finish(pf, trailingParagraph, m_tables);
}

template<class Sink> void Parser<Sink>::pushGroup()
{
    m_skip = 0;
    m_star = false;
    if (m_overflow > 0 || m_stack.size() >= size_t(MaxDepth)) {
        ++m_overflow;
        return;
    }
    flushBytes();
    State s = m_stack.back();
    s.owner = Owner::None;
    m_stack.push_back(std::move(s));
}

template<class Sink> void Parser<Sink>::popGroup()
{
    m_skip = 0;
    m_star = false;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_stack.size() <= 1)
        return;
    flushBytes();
    flushRun();
    const Owner owner = st().owner;
    const CharState ch = st().ch;
    m_stack.pop_back();
    switch (owner) {
    case Owner::Pict:
        if (st().dest == Dest::Text) {
            m_trailingPar = false;
            tableContext();
            m_sink.picture(m_pict, ch, m_tables);
        }
        break;
    case Owner::Pn:
        st().para.pnKind = m_pn.pnKind;
        st().para.pnLevel = m_pn.pnLevel;
        break;
    case Owner::FontTable:
        // The first text after the font table is in the default font's code page.
        if (st().ch.font < 0)
            st().ch.codePage = m_tables.codePageOfFont(m_tables.deff);
        break;
    case Owner::None:
        break;
    }
}

template<class Sink> const char *Parser<Sink>::controlWord(const char *p, const char *end)
{
    if (p >= end)
        return p;
    const char c = *p;
    const bool live = m_overflow == 0 && m_stack.size() > 1;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        const char *w = p;
        while (p < end && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')))
            ++p;
        std::string_view word(w, size_t(p - w));
        bool hasParam = false;
        bool negative = false;
        std::int64_t value = 0;
        if (p < end && *p == '-' && p + 1 < end && p[1] >= '0' && p[1] <= '9') {
            negative = true;
            ++p;
        }
        while (p < end && *p >= '0' && *p <= '9') {
            hasParam = true;
            if (value < 0x7FFFFFFF)
                value = value * 10 + (*p - '0');
            ++p;
        }
        value = std::min<std::int64_t>(value, 0x7FFFFFFF);
        const int param = int(negative ? -value : value);
        if (p < end && *p == ' ')
            ++p;
        if (word == "bin") {
            // Binary data is skipped or taken whole, in every destination.
            const std::int64_t n = std::clamp<std::int64_t>(hasParam ? param : 0, 0, end - p);
            if (live && st().dest == Dest::Pict && Sink::wantsPictureData)
                m_pict.data.append(p, qsizetype(n));
            return p + n;
        }
        if (live)
            handleWord(word, hasParam, param);
        return p;
    }
    ++p;
    if (!live)
        return c == '\'' ? std::min(p + 2, end) : p;
    switch (c) {
    case '\'': {
        auto hex = [](char h) {
            if (h >= '0' && h <= '9')
                return h - '0';
            if (h >= 'a' && h <= 'f')
                return h - 'a' + 10;
            if (h >= 'A' && h <= 'F')
                return h - 'A' + 10;
            return -1;
        };
        if (end - p < 2 || hex(p[0]) < 0 || hex(p[1]) < 0)
            return std::min(p + 2, end);
        const char byte = char(hex(p[0]) * 16 + hex(p[1]));
        p += 2;
        if (m_skip > 0) {
            --m_skip;
            return p;
        }
        textBytes(&byte, &byte + 1);
        return p;
    }
    case '\\':
    case '{':
    case '}':
        if (m_skip > 0) {
            --m_skip;
            return p;
        }
        textBytes(p - 1, p);
        return p;
    case '*':
        m_star = true;
        return p;
    case '\r':
    case '\n':
        if (st().dest == Dest::Text)
            paragraph();
        return p;
    default:
        break;
    }
    if (m_skip > 0) {
        --m_skip;
        return p;
    }
    switch (c) {
    case '~':
        textChar(0x00A0);
        break;
    case '-':
        textChar(0x00AD);
        break;
    case '_':
        textChar(0x2011);
        break;
    case '\t':
        textChar('\t');
        break;
    default:
        break; // \: \| and unknown symbols
    }
    return p;
}

template<class Sink> void Parser<Sink>::setCodePage()
{
    st().ch.codePage = m_tables.codePageOfFont(st().ch.font < 0 ? m_tables.deff : st().ch.font);
}

template<class Sink> void Parser<Sink>::handleWord(std::string_view word, bool hasParam, int param)
{
    const Kw kw = Kw(keyword(word));
    State &s = st();
    const bool star = m_star;
    m_star = false;

    if (m_skip > 0 && s.dest == Dest::Text && kw != Kw::Uc) {
        --m_skip;
        return;
    }
    flushBytes();

    if (destinationWord(kw))
        return;
    if (star && kw != Kw::Field) {
        // An ignorable destination we do not know: its text is not shown.
        s.dest = Dest::Skip;
        return;
    }

    switch (s.dest) {
    case Dest::Skip:
        return;
    case Dest::FontTable:
        fontTableWord(kw, param);
        return;
    case Dest::ColorTable:
        colorTableWord(kw, param);
        return;
    case Dest::Pict:
        pictureWord(kw, hasParam, param);
        return;
    case Dest::Pn:
        numberingWord(kw, param);
        return;
    case Dest::ListTable:
        listTableWord(kw, param);
        return;
    case Dest::ListOverrideTable:
        listOverrideWord(kw, param);
        return;
    case Dest::FieldInst:
        fieldInstructionWord(kw, param);
        return;
    case Dest::Text:
        break;
    }

    // Shown text: formatting, paragraphs and special characters.
    if (!characterWord(kw, hasParam, param) && !paragraphWord(kw, hasParam, param))
        textWord(kw, param);
}

// Words that open a destination: what the group is from here on.
template<class Sink> bool Parser<Sink>::destinationWord(Kw kw)
{
    State &s = st();
    switch (kw) {
    case Kw::FontTable:
        if (s.dest == Dest::Text) {
            s.dest = Dest::FontTable;
            s.owner = Owner::FontTable;
        }
        return true;
    case Kw::ColorTable:
        if (s.dest == Dest::Text) {
            s.dest = Dest::ColorTable;
            m_colorSet = false;
            m_red = m_green = m_blue = 0;
        }
        return true;
    case Kw::SkipDest:
        s.dest = Dest::Skip;
        return true;
    case Kw::Pict:
        if (s.dest == Dest::Text) {
            flushRun();
            s.dest = Dest::Pict;
            s.owner = Owner::Pict;
            m_pict = Picture();
            m_hexHigh = -1;
        }
        return true;
    case Kw::FldInst:
        if (s.field >= 0 && s.dest == Dest::Text)
            s.dest = Dest::FieldInst;
        else
            s.dest = Dest::Skip;
        return true;
    case Kw::Pn:
        if (s.dest == Dest::Text) {
            s.dest = Dest::Pn;
            s.owner = Owner::Pn;
            m_pn = ParaState();
        } else {
            s.dest = Dest::Skip;
        }
        return true;
    case Kw::PnText:
    case Kw::ListText:
    case Kw::PnTxt:
        s.dest = Dest::Skip;
        return true;
    case Kw::ListTable:
        s.dest = s.dest == Dest::Text ? Dest::ListTable : Dest::Skip;
        return true;
    case Kw::ListOverrideTable:
        s.dest = s.dest == Dest::Text ? Dest::ListOverrideTable : Dest::Skip;
        return true;
    case Kw::ShpPict:
        return true; // a picture of a drawing object: shown like any other
    case Kw::Ud:
        if (s.dest == Dest::Skip)
            s.dest = Dest::Text; // the Unicode part of {\upr ...}
        return true;
    case Kw::Upr:
        s.dest = Dest::Skip; // the ANSI part; the Unicode part follows in \ud
        return true;
    default:
        return false;
    }
}

template<class Sink> void Parser<Sink>::fontTableWord(Kw kw, int param)
{
    const State &s = st();
    switch (kw) {
    case Kw::F:
        m_fontNumber = param;
        m_tables.fonts[param] = Font();
        break;
    case Kw::FCharset:
        m_tables.fonts[m_fontNumber].charset = param;
        break;
    case Kw::Cpg:
        m_tables.fonts[m_fontNumber].cpg = param;
        break;
    case Kw::U:
        m_skip = s.uc;
        break; // a Unicode font name: its fallback bytes name it
    default:
        break;
    }
}

template<class Sink> void Parser<Sink>::colorTableWord(Kw kw, int param)
{
    switch (kw) {
    case Kw::Red:
        m_red = std::clamp(param, 0, 255);
        m_colorSet = true;
        break;
    case Kw::Green:
        m_green = std::clamp(param, 0, 255);
        m_colorSet = true;
        break;
    case Kw::Blue:
        m_blue = std::clamp(param, 0, 255);
        m_colorSet = true;
        break;
    default:
        break;
    }
}

template<class Sink> void Parser<Sink>::pictureWord(Kw kw, bool hasParam, int param)
{
    switch (kw) {
    case Kw::PngBlip:
        m_pict.kind = "pngblip";
        break;
    case Kw::JpegBlip:
        m_pict.kind = "jpegblip";
        break;
    case Kw::DiBitmap:
        m_pict.kind = "dibitmap";
        m_pict.kindParam = param;
        break;
    case Kw::WBitmap:
        m_pict.kind = "wbitmap";
        m_pict.kindParam = param;
        break;
    case Kw::WMetafile:
        m_pict.kind = "wmetafile";
        m_pict.kindParam = hasParam ? param : 1;
        break;
    case Kw::EmfBlip:
        m_pict.kind = "emfblip";
        break;
    case Kw::MacPict:
        m_pict.kind = "macpict";
        break;
    case Kw::PmMetafile:
        m_pict.kind = "pmmetafile";
        m_pict.kindParam = param;
        break;
    case Kw::Picw:
        m_pict.picw = param;
        break;
    case Kw::Pich:
        m_pict.pich = param;
        break;
    case Kw::PicwGoal:
        m_pict.goalw = param;
        break;
    case Kw::PichGoal:
        m_pict.goalh = param;
        break;
    case Kw::PicScaleX:
        m_pict.scalex = param;
        break;
    case Kw::PicScaleY:
        m_pict.scaley = param;
        break;
    default:
        break;
    }
}

// The old paragraph numbering of {\*\pn ...}.
template<class Sink> void Parser<Sink>::numberingWord(Kw kw, int param)
{
    switch (kw) {
    case Kw::PnLvlBlt:
        m_pn.pnKind = ListBullet;
        break;
    case Kw::PnLvlBody:
        if (m_pn.pnKind == ListNone || m_pn.pnKind == ListBullet)
            m_pn.pnKind = ListDecimal;
        break;
    case Kw::PnLvl:
        m_pn.pnLevel = std::clamp(param - 1, 0, 8);
        if (m_pn.pnKind == ListNone)
            m_pn.pnKind = ListDecimal;
        break;
    case Kw::PnLvlCont:
        m_pn.pnKind = ListNone;
        break;
    case Kw::PnDec:
        m_pn.pnKind = ListDecimal;
        break;
    case Kw::PnLcltr:
        m_pn.pnKind = ListLowerAlpha;
        break;
    case Kw::PnUcltr:
        m_pn.pnKind = ListUpperAlpha;
        break;
    case Kw::PnLcrm:
        m_pn.pnKind = ListLowerRoman;
        break;
    case Kw::PnUcrm:
        m_pn.pnKind = ListUpperRoman;
        break;
    default:
        break;
    }
}

template<class Sink> void Parser<Sink>::listTableWord(Kw kw, int param)
{
    switch (kw) {
    case Kw::List:
        m_lists.emplace_back();
        break;
    case Kw::ListId:
        if (!m_lists.empty())
            m_lists.back().id = param;
        break;
    case Kw::ListLevel:
        if (!m_lists.empty())
            ++m_lists.back().levels;
        break;
    case Kw::LevelNfc:
        if (!m_lists.empty() && m_lists.back().levels > 0 && m_lists.back().levels <= 9)
            m_lists.back().nfc[m_lists.back().levels - 1] = std::uint8_t(std::clamp(param, 0, 255));
        break;
    default:
        break;
    }
}

template<class Sink> void Parser<Sink>::listOverrideWord(Kw kw, int param)
{
    switch (kw) {
    case Kw::ListOverride:
        m_overrideId = 0;
        break;
    case Kw::ListId:
        m_overrideId = param;
        break;
    case Kw::Ls:
        m_overrides.insert(param, m_overrideId);
        break;
    default:
        break;
    }
}

template<class Sink> void Parser<Sink>::fieldInstructionWord(Kw kw, int param)
{
    State &s = st();
    if (kw == Kw::U) {
        textChar(char16_t(param < 0 ? param + 65536 : param));
        m_skip = s.uc;
    } else if (kw == Kw::Uc) {
        s.uc = std::uint8_t(std::clamp(param, 0, 10));
    }
}

// Character formatting, and the document's code page that the characters use.
template<class Sink> bool Parser<Sink>::characterWord(Kw kw, bool hasParam, int param)
{
    CharState &ch = st().ch;
    auto on = [&] { return !hasParam || param != 0; };
    switch (kw) {
    case Kw::Ansi:
        m_tables.ansiCodePage = 1252;
        ch.codePage = 1252;
        break;
    case Kw::Mac:
        m_tables.ansiCodePage = 10000;
        ch.codePage = 10000;
        break;
    case Kw::Pc:
        m_tables.ansiCodePage = 437;
        ch.codePage = 437;
        break;
    case Kw::Pca:
        m_tables.ansiCodePage = 850;
        ch.codePage = 850;
        break;
    case Kw::AnsiCpg:
        if (param > 0) {
            m_tables.ansiCodePage = param;
            ch.codePage = param;
        }
        break;
    case Kw::Deff:
        m_tables.deff = param;
        break;
    case Kw::Plain: {
        flushRun();
        const int href = ch.href;
        ch = CharState();
        ch.href = href;
        setCodePage();
        break;
    }
    case Kw::F:
        flushRun();
        ch.font = param;
        setCodePage();
        break;
    case Kw::Cpg:
        if (param > 0)
            ch.codePage = param;
        break;
    case Kw::B:
        flushRun();
        ch.bold = on();
        break;
    case Kw::I:
        flushRun();
        ch.italic = on();
        break;
    case Kw::Ul:
        flushRun();
        ch.underline = on() ? UlSingle : UlNone;
        break;
    case Kw::UlOther:
        flushRun();
        ch.underline = on() ? UlSingle : UlNone;
        break;
    case Kw::UlNone:
        flushRun();
        ch.underline = UlNone;
        break;
    case Kw::UlD:
        flushRun();
        ch.underline = on() ? UlDotted : UlNone;
        break;
    case Kw::UlDash:
        flushRun();
        ch.underline = on() ? UlDash : UlNone;
        break;
    case Kw::UlDashD:
        flushRun();
        ch.underline = on() ? UlDashDot : UlNone;
        break;
    case Kw::UlDashDd:
        flushRun();
        ch.underline = on() ? UlDashDotDot : UlNone;
        break;
    case Kw::UlWave:
        flushRun();
        ch.underline = on() ? UlWave : UlNone;
        break;
    case Kw::Strike:
        flushRun();
        ch.strike = on();
        break;
    case Kw::Fs:
        flushRun();
        ch.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
        break;
    case Kw::Cf:
        flushRun();
        ch.fg = std::max(param, 0);
        break;
    case Kw::Cb:
    case Kw::Highlight:
        flushRun();
        ch.bg = std::max(param, 0);
        break;
    case Kw::Super:
        flushRun();
        ch.valign = on() ? VSuper : VNone;
        break;
    case Kw::Sub:
        flushRun();
        ch.valign = on() ? VSub : VNone;
        break;
    case Kw::NoSuperSub:
        flushRun();
        ch.valign = VNone;
        break;
    case Kw::Up:
        flushRun();
        ch.valign = param > 0 ? VSuper : VNone;
        break;
    case Kw::Dn:
        flushRun();
        ch.valign = param > 0 ? VSub : VNone;
        break;
    case Kw::V:
        flushRun();
        ch.hidden = on();
        break;
    case Kw::Protect:
        flushRun();
        ch.protect = on();
        break;
    default:
        return false;
    }
    return true;
}

template<class Sink> bool Parser<Sink>::paragraphWord(Kw kw, bool hasParam, int param)
{
    ParaState &para = st().para;
    auto on = [&] { return !hasParam || param != 0; };
    auto twips = [&] { return std::clamp(param, -31680, 31680); };
    switch (kw) {
    case Kw::Pard:
        para = ParaState();
        break;
    case Kw::Par:
    case Kw::Sect:
    case Kw::Page:
    case Kw::NestRow:
        paragraph();
        break;
    case Kw::Row:
        if (m_tableOpen || para.inTable)
            endRow();
        else
            paragraph();
        break;
    case Kw::Intbl:
        para.inTable = true;
        break;
    case Kw::Trowd:
        m_cellx.clear();
        break;
    case Kw::Cellx:
        if (m_cellx.size() < 64)
            m_cellx.append(std::clamp(param, 0, 31680 * 4));
        break;
    case Kw::Line:
        textChar(0x2028);
        break;
    case Kw::Cell:
        if (para.inTable) {
            endCell();
            break;
        }
        textChar('\t');
        break;
    case Kw::Tab:
    case Kw::NestCell:
        textChar('\t');
        break;
    case Kw::Ql:
        para.align = 0;
        break;
    case Kw::Qc:
        para.align = 1;
        break;
    case Kw::Qr:
        para.align = 2;
        break;
    case Kw::Qj:
        para.align = 3;
        break;
    case Kw::Li:
        para.li = twips();
        break;
    case Kw::Ri:
        para.ri = twips();
        break;
    case Kw::Fi:
        para.fi = twips();
        break;
    case Kw::Sb:
        para.sb = std::max(twips(), 0);
        break;
    case Kw::Sa:
        para.sa = std::max(twips(), 0);
        break;
    case Kw::Sl:
        para.sl = twips();
        break;
    case Kw::SlMult:
        para.slmult = on();
        break;
    case Kw::Tqc:
        para.pendingTabKind = 1;
        break;
    case Kw::Tqr:
        para.pendingTabKind = 2;
        break;
    case Kw::Tqdec:
        para.pendingTabKind = 3;
        break;
    case Kw::Tx:
        if (para.tabs.size() < 64 && param >= 0 && param <= 31680)
            para.tabs.append(param * 4 + para.pendingTabKind);
        para.pendingTabKind = 0;
        break;
    case Kw::Ls:
        para.ls = std::max(param, 0);
        break;
    case Kw::Ilvl:
        para.ilvl = std::clamp(param, 0, 8);
        break;
    default:
        return false;
    }
    return true;
}

// Fields, special characters and Unicode characters.
template<class Sink> void Parser<Sink>::textWord(Kw kw, int param)
{
    State &s = st();
    CharState &ch = s.ch;
    switch (kw) {
    case Kw::Field:
        m_fields.append(QString());
        s.field = int(m_fields.size() - 1);
        break;
    case Kw::FldRslt:
        if (s.field >= 0) {
            const QString target = linkTarget(m_fields.at(s.field));
            if (!target.isEmpty()) {
                flushRun();
                ch.href = int(m_tables.hrefs.size());
                m_tables.hrefs.append(target);
            }
        }
        break;
    case Kw::EmDash:
        textChar(0x2014);
        break;
    case Kw::EnDash:
        textChar(0x2013);
        break;
    case Kw::EmSpace:
        textChar(0x2003);
        break;
    case Kw::EnSpace:
        textChar(0x2002);
        break;
    case Kw::QmSpace:
        textChar(0x2005);
        break;
    case Kw::Bullet:
        textChar(0x2022);
        break;
    case Kw::LQuote:
        textChar(0x2018);
        break;
    case Kw::RQuote:
        textChar(0x2019);
        break;
    case Kw::LDblQuote:
        textChar(0x201C);
        break;
    case Kw::RDblQuote:
        textChar(0x201D);
        break;
    case Kw::Zwj:
        textChar(0x200D);
        break;
    case Kw::Zwnj:
        textChar(0x200C);
        break;
    case Kw::LtrMark:
        textChar(0x200E);
        break;
    case Kw::RtlMark:
        textChar(0x200F);
        break;
    case Kw::U:
        textChar(param >= -32768 && param <= 65535 ? char16_t(param < 0 ? param + 65536 : param)
                                                   : char16_t(0xFFFD));
        m_skip = s.uc;
        break;
    case Kw::Uc:
        s.uc = std::uint8_t(std::clamp(param, 0, 10));
        break;
    default:
        break;
    }
}

template<class Sink> void Parser<Sink>::textBytes(const char *p, const char *end)
{
    State &s = st();
    if (m_skip > 0) {
        const qsizetype n = std::min<qsizetype>(m_skip, end - p);
        m_skip -= int(n);
        p += n;
        if (p >= end)
            return;
    }
    switch (s.dest) {
    case Dest::Text:
    case Dest::FieldInst: {
        if (s.dest == Dest::Text && s.ch.hidden)
            return;
        const int cp = s.ch.codePage;
        if (cp != m_tableCodePage) {
            m_table = CodePages::singleByteTable(cp);
            m_tableCodePage = cp;
        }
        if (!m_table && s.dest == Dest::Text) {
            if (!m_pendingBytes.isEmpty() && m_pendingCodePage != cp)
                flushBytes();
            m_pendingCodePage = cp;
            m_pendingBytes.append(p, end - p);
            m_trailingPar = false;
            return;
        }
        const char16_t *table = m_table ? m_table : CodePages::singleByteTable(1252);
        if (s.dest == Dest::Text) {
            // The common case, in one go: a run of single-byte text.
            const qsizetype at = m_run.size();
            m_run.resize(at + (end - p));
            QChar *out = m_run.data() + at;
            for (; p < end; ++p, ++out) {
                char16_t c = table[std::uint8_t(*p)];
                if (c == '\r' || c == '\n')
                    c = 0x2028; // from \'0d or \'0a: a line break, never a paragraph
                *out = QChar(c);
            }
            m_trailingPar = false;
            return;
        }
        for (; p < end; ++p)
            textChar(table[std::uint8_t(*p)]);
        return;
    }
    case Dest::FontTable: {
        for (; p < end; ++p) {
            Font &f = m_tables.fonts[m_fontNumber];
            if (*p == ';') {
                QString name;
                int cp = f.cpg > 0 ? f.cpg : CodePages::forCharset(f.charset, m_tables.ansiCodePage);
                if (cp == CodePages::Symbol || cp == CodePages::PrivateSymbol)
                    cp = m_tables.ansiCodePage; // a symbol font's own name is plain text
                if (const char16_t *table = CodePages::singleByteTable(cp)) {
                    for (char b : std::as_const(f.nameBytes))
                        name.append(QChar(table[std::uint8_t(b)]));
                } else {
                    name = CodePages::decode(cp, f.nameBytes);
                }
                f.name = name.trimmed();
                f.nameBytes.clear();
            } else if (f.nameBytes.size() < 256) {
                f.nameBytes.append(*p);
            }
        }
        return;
    }
    case Dest::ColorTable:
        for (; p < end; ++p) {
            if (*p == ';' && m_tables.colors.size() < 4096) {
                m_tables.colors.append(m_colorSet ? (m_red << 16 | m_green << 8 | m_blue) : -1);
                m_colorSet = false;
                m_red = m_green = m_blue = 0;
            }
        }
        return;
    case Dest::Pict:
        if constexpr (Sink::wantsPictureData) {
            int hi = m_hexHigh;
            if (m_pict.data.capacity() == 0)
                m_pict.data.reserve((end - p) / 2);
            for (; p < end; ++p) {
                const char h = *p;
                int v;
                if (h >= '0' && h <= '9')
                    v = h - '0';
                else if (h >= 'a' && h <= 'f')
                    v = h - 'a' + 10;
                else if (h >= 'A' && h <= 'F')
                    v = h - 'A' + 10;
                else
                    continue;
                if (hi < 0) {
                    hi = v;
                } else {
                    m_pict.data.append(char(hi * 16 + v));
                    hi = -1;
                }
            }
            m_hexHigh = hi; // a digit pair may be split by a line break
        }
        return;
    default:
        return;
    }
}

template<class Sink> void Parser<Sink>::textChar(char16_t c)
{
    State &s = st();
    if (s.dest == Dest::FieldInst) {
        if (m_fields.at(s.field).size() < 4096)
            m_fields[s.field].append(QChar(c));
        return;
    }
    if (s.dest != Dest::Text || s.ch.hidden)
        return;
    appendShown(c);
}

template<class Sink> void Parser<Sink>::appendShown(char16_t c)
{
    // Characters a document treats as structure would break it: paragraph and
    // frame marks from escapes become a line break or a replacement character.
    if (c == '\r' || c == '\n' || c == 0x2029)
        c = 0x2028;
    else if (c >= 0xFDD0 && c <= 0xFDEF)
        c = 0xFFFD;
    m_run.append(QChar(c));
    m_trailingPar = false;
}

template<class Sink> void Parser<Sink>::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    const QString text = CodePages::decode(m_pendingCodePage, m_pendingBytes);
    m_pendingBytes.clear();
    for (QChar c : text)
        appendShown(c.unicode());
}

template<class Sink> void Parser<Sink>::flushRun()
{
    if (m_run.isEmpty())
        return;
    tableContext();
    m_sink.text(m_run, st().ch, m_tables);
    m_run.clear();
}

template<class Sink> void Parser<Sink>::endParagraphFormat(ParaFormat &out) const
{
    const ParaState &p = m_stack.back().para;
    out.state = &p;
    if (p.ls > 0) {
        ListKind kind = ListBullet;
        const int id = m_overrides.value(p.ls, -1);
        for (const ListDef &l : m_lists) {
            if (l.id != id)
                continue;
            switch (l.nfc[p.ilvl]) {
            case 0:
                kind = ListDecimal;
                break;
            case 1:
                kind = ListUpperRoman;
                break;
            case 2:
                kind = ListLowerRoman;
                break;
            case 3:
                kind = ListUpperAlpha;
                break;
            case 4:
                kind = ListLowerAlpha;
                break;
            case 23:
                kind = ListBullet;
                break;
            case 255:
                kind = ListNone;
                break;
            default:
                kind = ListDecimal;
                break;
            }
            break;
        }
        out.list = kind;
        out.listLevel = p.ilvl;
        out.listKey = p.ls;
    } else if (p.pnKind != ListNone) {
        out.list = p.pnKind;
        out.listLevel = p.pnLevel;
        out.listKey = -1 - int(p.pnKind);
    }
}

template<class Sink> void Parser<Sink>::paragraph()
{
    flushBytes();
    flushRun();
    tableContext();
    ParaFormat pf;
    endParagraphFormat(pf);
    m_sink.paragraph(pf, st().ch, m_tables);
    m_trailingPar = true;
}

// Called before anything is shown: content of a table paragraph opens the next
// cell (and the table); other content first closes a table that is open.
template<class Sink> void Parser<Sink>::tableContext()
{
    if (st().para.inTable) {
        if (!m_cellOpen) {
            m_sink.cellStart(m_cellx);
            m_cellOpen = true;
            m_tableOpen = true;
        }
    } else if (m_tableOpen) {
        m_sink.tableEnd();
        m_tableOpen = m_cellOpen = false;
    }
}

template<class Sink> void Parser<Sink>::endCell()
{
    flushBytes();
    flushRun();
    // An empty cell is a cell too; but a cell kept open by \row after \pard
    // only ends, it must not close the table first.
    if (!m_cellOpen)
        tableContext();
    if (!m_cellOpen)
        return;
    ParaFormat pf;
    endParagraphFormat(pf);
    m_sink.cellEnd(pf, st().ch, m_tables);
    m_cellOpen = false;
    m_trailingPar = false;
}

template<class Sink> void Parser<Sink>::endRow()
{
    flushBytes();
    flushRun();
    if (m_cellOpen)
        endCell();
    if (m_tableOpen)
        m_sink.rowEnd();
    m_trailingPar = false;
}

} // namespace Rtf::Detail
