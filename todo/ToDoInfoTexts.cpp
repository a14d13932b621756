#include "todo/ToDoInfoTexts.h"

#include "todo/ToDoArt.h"
#include "todo/ToDoInfoArt.h"

using namespace Qt::Literals::StringLiterals;

TInfoTexts toDoInfoTexts()
{
    TInfoTexts t;
    t.title = u"Chorepad Version 1.2"_s;
    t.icon = todoart::programIcon();
    t.hints = {
        {u"llbInfo11"_s, 23, 61, u"Click on the red bar to"_s, u"Klicken Sie auf den roten"_s},
        {u"llbInfo12"_s, 23, 76, u"shrink 'Chorepad' to a small"_s, u"Streifen um \"Chorepad\" auf"_s},
        {u"llbInfo13"_s, 23, 91, u"bar on your desktop."_s, u"ihren Desktop zu verkleinern."_s},
        {u"llbInfo21"_s, 23, 120, u"Right click anywhere to"_s, u"Klicken Sie irgendwo mit der"_s},
        {u"llbInfo22"_s, 23, 135, u"open a menu with more"_s, u"rechten Maustaste für ein"_s},
        {u"llbInfo23"_s, 23, 150, u"options!"_s, u"Menü mit mehr Funktionen."_s},
        {u"llbInfo31"_s, 23, 178, u"Use the + and - to add"_s, u"Mit + / - erzeugen / löschen"_s},
        {u"llbInfo32"_s, 23, 193, u"or remove columns / rows"_s, u"Sie Spalten oder Zeilen"_s},
    };
    t.pluginLinkName = u"lblLink"_s;
    t.pluginPageEnglish = QUrl(u"https://quirewell.example/chorepad/"_s);
    t.pluginPageGerman = QUrl(u"https://quirewell.example/de/chorepad/"_s);
    t.pluginLinkTextEnglish = u"quirewell.example/chorepad"_s;
    t.pluginLinkTextGerman = u"quirewell.example/de/chorepad"_s;
    t.organizerInfo1English = u"'Chorepad' is an official Plugin of the popular"_s;
    t.organizerInfo1German = u"\"Chorepad\" ist ein offizielles Plugin des"_s;
    t.illustration = todoart::infoIllustration();
    t.illustrationPos = QPoint(0, 0);
    return t;
}
