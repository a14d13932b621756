#include "timer/TimerInfoTexts.h"

#include "timer/TimerPictures.h"

using namespace Qt::Literals::StringLiterals;

TInfoTexts timerInfoTexts()
{
    TInfoTexts t;
    t.title = u"Ovenchime Timer Version 2.6"_s;
    t.icon = TimerPictures::appIcon();
    const auto hint = [](const char *name, int top, const char16_t *english, const char16_t *german) {
        return TInfoHint{QString::fromLatin1(name), 7, top, QString::fromUtf16(english),
                         QString::fromUtf16(german)};
    };
    t.hints = {
        hint("llbInfo11", 9, u"1. Move a MP3 music file with drag&&drop onto",
             u"1. Ziehen Sie per Drag && Drop eine MP3-Datei"),
        hint("llbInfo12", 23, u"    the Ovenchime-Timer or choose the eject button (1)",
             u"    auf den Ovenchime-Timer oder betätigen Sie den"),
        hint("llbInfo13", 37, u"    to select which music should play at the end",
             u"    \"Eject-Knopf\" (1) und wählen Sie eine"),
        hint("llbInfo14", 51, u"    of the countdown", u"    MP3-Datei aus!"),
        hint("llbInfo21", 80, u"2. To adjust the time that runs down use the",
             u"2. Um die Zeit einzustellen, benutzen Sie die"),
        hint("llbInfo22", 94, u"    +5 +1 -5 -1 buttons (2), enter the minutes",
             u"    +5 +1 -5 -1 Knöpfe (2) oder tippen Sie die"),
        hint("llbInfo23", 108, u"    and seconds directly in the time display (3)",
             u"    gewünschten Minuten und Sekunden direkt"),
        hint("llbInfo24", 120, u"    or click on the red button (4) to select",
             u"    ins Zeit-Feld (3) ein, oder wechseln Sie"),
        hint("llbInfo25", 134, u"    the excact clock time at which the",
             u"    über diesen Knopf (4) in die Zeiteinstellung"),
        hint("llbInfo26", 150, u"    countdown should end!", u"    um die exakte Uhrzeit auszuwählen!"),
        hint("llbInfo31", 179, u"3. The Timer will countdown until it reaches",
             u"3. Sobald die Zeit abgelaufen ist, wird die"),
        hint("llbInfo32", 193, u"    zero. Then the music will play. That's all!",
             u"    Musik abgespielt. Das ist alles!"),
    };
    t.pluginLinkName = u"lblOvenchimeTimerLink"_s;
    t.pluginPageEnglish = QUrl(u"https://quirewell.example/ovenchime-timer/"_s);
    t.pluginPageGerman = QUrl(u"https://quirewell.example/de/ovenchime-timer/"_s);
    t.pluginLinkTextEnglish = u"quirewell.example/ovenchime-timer"_s;
    t.pluginLinkTextGerman = u"quirewell.example/de/ovenchime-timer"_s;
    t.organizerInfo1English = u"Ovenchime-Timer is an official Plugin of the popular"_s;
    t.organizerInfo1German = u"Der Ovenchime-Timer ist ein offizielles Plugin des"_s;
    t.illustration = TimerPictures::infoIllustration();
    t.illustrationPos = QPoint(334, 10);
    return t;
}
