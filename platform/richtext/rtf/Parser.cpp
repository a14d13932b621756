#include "platform/richtext/rtf/Parser.h"

#include <string>
#include <unordered_map>

namespace Rtf::Detail {

bool ParserBase::isRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t'))
        ++i;
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf");
}

int ParserBase::keyword(std::string_view word)
{
    static const std::unordered_map<std::string_view, Kw> table = {
        {"rtf", Kw::Rtf},
        {"ansi", Kw::Ansi},
        {"mac", Kw::Mac},
        {"pc", Kw::Pc},
        {"pca", Kw::Pca},
        {"ansicpg", Kw::AnsiCpg},
        {"deff", Kw::Deff},
        {"fonttbl", Kw::FontTable},
        {"colortbl", Kw::ColorTable},
        {"f", Kw::F},
        {"fcharset", Kw::FCharset},
        {"cpg", Kw::Cpg},
        {"red", Kw::Red},
        {"green", Kw::Green},
        {"blue", Kw::Blue},
        // groups whose text is never shown, marked with \* or not
        {"stylesheet", Kw::SkipDest},
        {"info", Kw::SkipDest},
        {"header", Kw::SkipDest},
        {"headerl", Kw::SkipDest},
        {"headerr", Kw::SkipDest},
        {"headerf", Kw::SkipDest},
        {"footer", Kw::SkipDest},
        {"footerl", Kw::SkipDest},
        {"footerr", Kw::SkipDest},
        {"footerf", Kw::SkipDest},
        {"footnote", Kw::SkipDest},
        {"ftnsep", Kw::SkipDest},
        {"ftnsepc", Kw::SkipDest},
        {"aftnsep", Kw::SkipDest},
        {"aftnsepc", Kw::SkipDest},
        {"ftncn", Kw::SkipDest},
        {"aftncn", Kw::SkipDest},
        {"annotation", Kw::SkipDest},
        {"xe", Kw::SkipDest},
        {"tc", Kw::SkipDest},
        {"txe", Kw::SkipDest},
        {"rxe", Kw::SkipDest},
        {"objdata", Kw::SkipDest},
        {"objclass", Kw::SkipDest},
        {"objname", Kw::SkipDest},
        {"nonshppict", Kw::SkipDest},
        {"shpinst", Kw::SkipDest},
        {"themedata", Kw::SkipDest},
        {"colorschememapping", Kw::SkipDest},
        {"latentstyles", Kw::SkipDest},
        {"datastore", Kw::SkipDest},
        {"rsidtbl", Kw::SkipDest},
        {"generator", Kw::SkipDest},
        {"xmlnstbl", Kw::SkipDest},
        {"filetbl", Kw::SkipDest},
        {"revtbl", Kw::SkipDest},
        {"pgdsctbl", Kw::SkipDest},
        {"userprops", Kw::SkipDest},
        {"docvar", Kw::SkipDest},
        {"template", Kw::SkipDest},
        {"fontemb", Kw::SkipDest},
        {"fontfile", Kw::SkipDest},
        {"falt", Kw::SkipDest},
        {"panose", Kw::SkipDest},
        {"bkmkstart", Kw::SkipDest},
        {"bkmkend", Kw::SkipDest},
        {"datafield", Kw::SkipDest},
        {"formfield", Kw::SkipDest},
        {"picprop", Kw::SkipDest},
        {"blipuid", Kw::SkipDest},
        {"mmathPr", Kw::SkipDest},
        {"listname", Kw::SkipDest},
        {"leveltext", Kw::SkipDest},
        {"levelnumbers", Kw::SkipDest},
        {"atnid", Kw::SkipDest},
        {"atnauthor", Kw::SkipDest},
        {"atrfstart", Kw::SkipDest},
        {"atrfend", Kw::SkipDest},
        {"keywords", Kw::SkipDest},
        {"comment", Kw::SkipDest},
        {"shppict", Kw::ShpPict},
        {"upr", Kw::Upr},
        {"ud", Kw::Ud},
        // character formatting
        {"plain", Kw::Plain},
        {"b", Kw::B},
        {"i", Kw::I},
        {"ul", Kw::Ul},
        {"ulnone", Kw::UlNone},
        {"uld", Kw::UlD},
        {"uldash", Kw::UlDash},
        {"uldashd", Kw::UlDashD},
        {"uldashdd", Kw::UlDashDd},
        {"ulwave", Kw::UlWave},
        {"ulhwave", Kw::UlWave},
        {"ululdbwave", Kw::UlWave},
        {"uldb", Kw::UlOther},
        {"ulth", Kw::UlOther},
        {"ulw", Kw::UlOther},
        {"ulthd", Kw::UlD},
        {"ulthdash", Kw::UlDash},
        {"ulldash", Kw::UlDash},
        {"ulthldash", Kw::UlDash},
        {"ulthdashd", Kw::UlDashD},
        {"ulthdashdd", Kw::UlDashDd},
        {"strike", Kw::Strike},
        {"striked", Kw::Strike},
        {"fs", Kw::Fs},
        {"cf", Kw::Cf},
        {"cb", Kw::Cb},
        {"highlight", Kw::Highlight},
        {"chcbpat", Kw::Cb},
        {"super", Kw::Super},
        {"sub", Kw::Sub},
        {"nosupersub", Kw::NoSuperSub},
        {"up", Kw::Up},
        {"dn", Kw::Dn},
        {"v", Kw::V},
        {"protect", Kw::Protect},
        // paragraphs
        {"pard", Kw::Pard},
        {"par", Kw::Par},
        {"line", Kw::Line},
        {"tab", Kw::Tab},
        {"ql", Kw::Ql},
        {"qc", Kw::Qc},
        {"qr", Kw::Qr},
        {"qj", Kw::Qj},
        {"li", Kw::Li},
        {"lin", Kw::Li},
        {"ri", Kw::Ri},
        {"rin", Kw::Ri},
        {"fi", Kw::Fi},
        {"sb", Kw::Sb},
        {"sa", Kw::Sa},
        {"sl", Kw::Sl},
        {"slmult", Kw::SlMult},
        {"tx", Kw::Tx},
        {"tqr", Kw::Tqr},
        {"tqc", Kw::Tqc},
        {"tqdec", Kw::Tqdec},
        {"cell", Kw::Cell},
        {"nestcell", Kw::NestCell},
        {"row", Kw::Row},
        {"nestrow", Kw::NestRow},
        {"trowd", Kw::Trowd},
        {"cellx", Kw::Cellx},
        {"intbl", Kw::Intbl},
        {"sect", Kw::Sect},
        {"page", Kw::Page},
        // lists
        {"pntext", Kw::PnText},
        {"pn", Kw::Pn},
        {"pnlvlblt", Kw::PnLvlBlt},
        {"pnlvlbody", Kw::PnLvlBody},
        {"pnlvlcont", Kw::PnLvlCont},
        {"pnlvl", Kw::PnLvl},
        {"pndec", Kw::PnDec},
        {"pnlcltr", Kw::PnLcltr},
        {"pnucltr", Kw::PnUcltr},
        {"pnlcrm", Kw::PnLcrm},
        {"pnucrm", Kw::PnUcrm},
        {"pntxtb", Kw::PnTxt},
        {"pntxta", Kw::PnTxt},
        {"listtext", Kw::ListText},
        {"ls", Kw::Ls},
        {"ilvl", Kw::Ilvl},
        {"listtable", Kw::ListTable},
        {"listoverridetable", Kw::ListOverrideTable},
        {"list", Kw::List},
        {"listid", Kw::ListId},
        {"listlevel", Kw::ListLevel},
        {"levelnfc", Kw::LevelNfc},
        {"levelnfcn", Kw::LevelNfc},
        {"listoverride", Kw::ListOverride},
        // pictures
        {"pict", Kw::Pict},
        {"pngblip", Kw::PngBlip},
        {"jpegblip", Kw::JpegBlip},
        {"dibitmap", Kw::DiBitmap},
        {"wbitmap", Kw::WBitmap},
        {"wmetafile", Kw::WMetafile},
        {"emfblip", Kw::EmfBlip},
        {"macpict", Kw::MacPict},
        {"pmmetafile", Kw::PmMetafile},
        {"picw", Kw::Picw},
        {"pich", Kw::Pich},
        {"picwgoal", Kw::PicwGoal},
        {"pichgoal", Kw::PichGoal},
        {"picscalex", Kw::PicScaleX},
        {"picscaley", Kw::PicScaleY},
        {"bin", Kw::Bin},
        // fields
        {"field", Kw::Field},
        {"fldinst", Kw::FldInst},
        {"fldrslt", Kw::FldRslt},
        // special characters
        {"emdash", Kw::EmDash},
        {"endash", Kw::EnDash},
        {"emspace", Kw::EmSpace},
        {"enspace", Kw::EnSpace},
        {"qmspace", Kw::QmSpace},
        {"bullet", Kw::Bullet},
        {"lquote", Kw::LQuote},
        {"rquote", Kw::RQuote},
        {"ldblquote", Kw::LDblQuote},
        {"rdblquote", Kw::RDblQuote},
        {"zwj", Kw::Zwj},
        {"zwnj", Kw::Zwnj},
        {"ltrmark", Kw::LtrMark},
        {"rtlmark", Kw::RtlMark},
        {"u", Kw::U},
        {"uc", Kw::Uc},
    };
    auto it = table.find(word);
    return int(it == table.end() ? Kw::Unknown : it->second);
}

QString ParserBase::linkTarget(const QString &instruction)
{
    // HYPERLINK "target" [\l "place"] or HYPERLINK \l "place"
    const QString in = instruction.trimmed();
    if (!in.startsWith(u"HYPERLINK", Qt::CaseInsensitive))
        return QString();
    QString rest = in.mid(9).trimmed();
    QString target;
    QString place;
    while (!rest.isEmpty()) {
        QString *into = &target;
        if (rest.startsWith(u"\\l")) {
            into = &place;
            rest = rest.mid(2).trimmed();
        } else if (rest.startsWith(u'\\')) {
            // another switch (\o "tip", \t "frame", \m, \n): dropped with its value
            const qsizetype space = rest.indexOf(u' ');
            rest = space < 0 ? QString() : rest.mid(space + 1).trimmed();
            if (rest.startsWith(u'"')) {
                const qsizetype close = rest.indexOf(u'"', 1);
                rest = close < 0 ? QString() : rest.mid(close + 1).trimmed();
            }
            continue;
        }
        QString value;
        if (rest.startsWith(u'"')) {
            const qsizetype close = rest.indexOf(u'"', 1);
            value = close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
            rest = close < 0 ? QString() : rest.mid(close + 1).trimmed();
        } else {
            const qsizetype space = rest.indexOf(u' ');
            value = space < 0 ? rest : rest.left(space);
            rest = space < 0 ? QString() : rest.mid(space + 1).trimmed();
        }
        if (into->isEmpty())
            *into = value;
    }
    if (!place.isEmpty())
        target += u'#' + place;
    return target;
}

} // namespace Rtf::Detail
