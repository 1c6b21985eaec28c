// Every text that puts a count before a noun, in the game's own tables, read with the counts 1 and 2
// as the dialogs and the shop write them (the label picked for the count, then formatted with it):
// one thing is said in the singular where the language has one, and the languages without keep one
// text for every count.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "framework/zuTextDatabaseManager.h"

namespace {

using zuSystem::LanguageCode;
using zuSystem::zuTextDatabaseManager;

// The text of the label picked for the count, formatted with the count.
std::string Counted(const std::string& key, const std::string& count) {
    // The same count string does two jobs here: it picks the label, and it fills the text as its
    // one argument. If the two ever differed, a singular sentence could show a plural number.
    return zuTextDatabaseManager::GetText(zuTextDatabaseManager::CountLabel(key, count), {count});
}

// The UFO's battery offer: the currency's word, picked for the count, and the count.
std::string UfoBatteries(const std::string& count) {
    // The inner lookup gives the currency's word in the form for the count, and the outer one puts
    // it into the offer's sentence. The sentence's key stays the same for any count, so the word
    // alone carries singular or plural. The arguments are positional, the word first and the count
    // second: "2" in English gives "Watch a video to get\n2 batteries?".
    return zuTextDatabaseManager::GetText("TL_DIALOG_UFO_REWARD_TEXT_001",
                                          {zuTextDatabaseManager::GetText(zuTextDatabaseManager::CountLabel(
                                               "TL_COMMON_BATTERY_IN_TEXT", count)),
                                           count});
}

// What one language is expected to say for the counts "1" and "2". The members are plain pointers
// to literals, but the tests compare them with a std::string, so the characters are compared and
// not the addresses.
struct Said {
    LanguageCode language;
    const char* one;
    const char* two;
};

// One row of the table. The languages without a singular have no entry in said, because their test
// derives the expected text from the rendered one.
struct CountText {
    const char* name;
    // Takes the count as the string to be shown. A std::function lets a lambda made by Key and the
    // plain function UfoBatteries stand in the same column.
    std::function<std::string(const std::string&)> render;
    std::vector<Said> said;
};

// Turns a fixed key into a renderer that still waits for its count. The lambda keeps the pointer
// and not a copy of the characters, so the key must outlive the renderer, as the literals in the
// table do.
std::function<std::string(const std::string&)> Key(const char* key) {
    return [key](const std::string& count) { return Counted(key, count); };
}

using L = LanguageCode;

// Both tests walk this table, so a new row is checked in the languages without a singular as well
// as in those it lists. Building it looks up no text: the rows hold functions, which run when a
// test calls render, after that test has chosen the language.
const std::vector<CountText>& CountTexts() {
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid. The rows must not depend on the language in force at that moment.
    static const std::vector<CountText> texts{
        {"TL_COMMON_SKILL_POINT_GET_NUM",
         Key("TL_COMMON_SKILL_POINT_GET_NUM"),
         {{L::en, "You got 1 skill point!", "You got 2 skill points!"},
          {L::fr, "Vous avez obtenu 1 point de compétence !", "Vous avez obtenu 2 points de compétence !"},
          {L::de, "Du hast 1 Fertigkeitspunkt erhalten!", "Du hast 2 Fertigkeitspunkte erhalten!"},
          {L::es, "¡Has obtenido 1 punto de habilidad!", "¡Has obtenido 2 puntos de habilidad!"},
          {L::it, "Hai ottenuto 1 punto abilità!", "Hai ottenuto 2 punti abilità!"}}},
        {"TL_COMMON_MEMORY_GET_NUM",
         Key("TL_COMMON_MEMORY_GET_NUM"),
         {{L::en, "You got 1 memory!", "You got 2 memories!"},
          {L::fr, "Vous avez obtenu 1 souvenir !", "Vous avez obtenu 2 souvenirs !"},
          {L::de, "Du hast 1 Erinnerung erhalten!", "Du hast 2 Erinnerungen erhalten!"},
          {L::es, "¡Has obtenido 1 recuerdo!", "¡Has obtenido 2 recuerdos!"},
          {L::it, "Hai ottenuto 1 ricordo!", "Hai ottenuto 2 ricordi!"}}},
        {"TL_COMMON_MINERAL_GET_NUM",
         Key("TL_COMMON_MINERAL_GET_NUM"),
         {{L::en, "You got 1 mineral!", "You got 2 minerals!"},
          {L::fr, "Vous obtenez 1 minéral !", "Vous obtenez 2 minéraux !"},
          {L::de, "Du erhältst 1 Mineral!", "Du erhältst 2 Mineralien!"},
          {L::es, "¡Has obtenido 1 mineral!", "¡Has obtenido 2 minerales!"},
          {L::it, "Hai ottenuto 1 minerale!", "Hai ottenuto 2 minerali!"}}},
        {"TL_COMMON_BATTERY_GET_NUM",
         Key("TL_COMMON_BATTERY_GET_NUM"),
         {{L::en, "You got 1 battery!", "You got 2 batteries!"},
          {L::fr, "Vous obtenez 1 batterie !", "Vous obtenez 2 batteries !"},
          {L::de, "Du erhältst 1 Batterie!", "Du erhältst 2 Batterien!"},
          {L::es, "¡Has obtenido 1 batería!", "¡Has obtenido 2 baterías!"},
          {L::it, "Hai ottenuto 1 batteria!", "Hai ottenuto 2 batterie!"}}},
        {"TL_DIALOG_RECIEVE_BATTERY_BONUS",
         Key("TL_DIALOG_RECIEVE_BATTERY_BONUS"),
         {{L::en, "The Battery Generator made\n1 battery!", "The Battery Generator made\n2 batteries!"},
          {L::fr, "Le générateur a produit\n1 batterie !", "Le générateur a produit\n2 batteries !"},
          {L::de, "Der Generator hat\n1 Batterie erzeugt!", "Der Generator hat\n2 Batterien erzeugt!"},
          {L::es, "¡El generador produjo\n1 batería!", "¡El generador produjo\n2 baterías!"},
          {L::it, "Il generatore ha prodotto\n1 batteria!", "Il generatore ha prodotto\n2 batterie!"}}},
        {"TL_DIALOG_RECIEVE_MINERAL_BONUS",
         Key("TL_DIALOG_RECIEVE_MINERAL_BONUS"),
         {{L::en, "While you were away,\nyour crew mined 1 mineral!",
           "While you were away,\nyour crew mined 2 minerals!"},
          {L::fr, "Pendant votre absence,\n1 minéral extrait !",
           "Pendant votre absence,\n2 minéraux extraits !"},
          {L::de, "Während du weg warst,\nwurde 1 Mineral abgebaut!",
           "Während du weg warst,\nwurden 2 Mineralien abgebaut!"},
          {L::es, "En tu ausencia,\n¡se extrajo 1 mineral!", "En tu ausencia,\n¡se extrajeron 2 minerales!"},
          {L::it, "In tua assenza,\nestratto 1 minerale!", "In tua assenza,\nestratti 2 minerali!"}}},
        {"TL_DIALOG_SHOP_EXCHANGE_ENERGY_GENERATOR_TEXT_002",
         Key("TL_DIALOG_SHOP_EXCHANGE_ENERGY_GENERATOR_TEXT_002"),
         {{L::en, "The Battery Generator makes\n1 battery every day.",
           "The Battery Generator makes\n2 batteries every day."},
          {L::fr, "Le générateur produit\n1 batterie par jour.",
           "Le générateur produit\n2 batteries par jour."},
          {L::de, "Der Generator erzeugt\ntäglich 1 Batterie.",
           "Der Generator erzeugt\ntäglich 2 Batterien."},
          {L::es, "El generador produce\n1 batería al día.", "El generador produce\n2 baterías al día."},
          {L::it, "Il generatore produce\n1 batteria al giorno.",
           "Il generatore produce\n2 batterie al giorno."}}},
        {"TL_DIALOG_MODULE_REWARD_TEXT_001",
         Key("TL_DIALOG_MODULE_REWARD_TEXT_001"),
         {{L::en, "Watch a video to start\nTap Fever for 1 second?",
           "Watch a video to start\nTap Fever for 2 seconds?"},
          {L::fr, "Regarder une vidéo pour lancer\nla fièvre du tap pendant 1 seconde ?",
           "Regarder une vidéo pour lancer\nla fièvre du tap pendant 2 secondes ?"},
          {L::de, "Video ansehen und\n1 Sekunde Tipp-Fieber starten?",
           "Video ansehen und\n2 Sekunden Tipp-Fieber starten?"},
          {L::es, "¿Ver un vídeo para activar\nla fiebre de toques durante 1 segundo?",
           "¿Ver un vídeo para activar\nla fiebre de toques durante 2 segundos?"},
          {L::it, "Guardare un video per attivare\nla febbre da tap per 1 secondo?",
           "Guardare un video per attivare\nla febbre da tap per 2 secondi?"}}},
        {"TL_SHOP_MENU_ITEM_TOTAL_NUM",
         Key("TL_SHOP_MENU_ITEM_TOTAL_NUM"),
         {{L::en, "1 item inside", "2 items inside"},
          {L::fr, "1 objet", "2 objets"},
          {L::de, "1 Gegenstand", "2 Gegenstände"},
          {L::es, "1 objeto", "2 objetos"},
          {L::it, "1 oggetto", "2 oggetti"}}},
        {"TL_DIALOG_UFO_REWARD_TEXT_001 of batteries",
         UfoBatteries,
         {{L::en, "Watch a video to get\n1 battery?", "Watch a video to get\n2 batteries?"},
          {L::fr, "Regarder une vidéo pour obtenir\n1 batterie ?",
           "Regarder une vidéo pour obtenir\n2 batteries ?"},
          {L::de, "Video ansehen und\n1 Batterie erhalten?", "Video ansehen und\n2 Batterien erhalten?"},
          {L::es, "¿Ver un vídeo para obtener\n1 batería?", "¿Ver un vídeo para obtener\n2 baterías?"},
          {L::it, "Guardare un video per ottenere\n1 batteria?",
           "Guardare un video per ottenere\n2 batterie?"}}},
    };
    return texts;
}

class CountTextsTest : public KitFixture {};

// Each row brings its own list of languages, so the language is switched inside the row's loop and
// before the two renders, which read the texts of the language then in force. The checks are
// EXPECTs, so one wrong text does not hide the others.
TEST_F(CountTextsTest, OneIsSaidInTheSingularWhereTheLanguageHasOne) {
    for (const CountText& text : CountTexts()) {
        // Many rows share the same two EXPECT lines, so the row and the language are traced to
        // tell which text failed.
        SCOPED_TRACE(text.name);
        for (const Said& said : text.said) {
            SCOPED_TRACE(LanguageCodeName(said.language));
            Language(said.language);
            EXPECT_EQ(text.render("1"), said.one);
            EXPECT_EQ(text.render("2"), said.two);
        }
    }
}

// No expected texts are stored for these languages. The text for "1" is rendered, its 1s are
// turned into 2s, and the result must equal the text rendered for "2". A label with different
// wording for the two counts breaks that equality.
TEST_F(CountTextsTest, LanguagesWithoutASingularSayEveryCountAlike) {
    for (const LanguageCode language : {L::ja, L::ko, L::zh_cn, L::zh_tw}) {
        SCOPED_TRACE(LanguageCodeName(language));
        Language(language);
        for (const CountText& text : CountTexts()) {
            SCOPED_TRACE(text.name);
            std::string one = text.render("1");
            // A 2 already in the wording would make the last check below pass without a count on
            // show. The ASSERT leaves the whole test, so later rows and languages are not run
            // after it fails.
            ASSERT_EQ(one.find('2'), std::string::npos) << one;
            // The search may resume at the same place, since that character is now a 2 and is
            // passed over. All 1s are replaced, so a text with a fixed 1 in its wording would fail
            // the comparison below.
            for (std::size_t at = one.find('1'); at != std::string::npos; at = one.find('1', at))
                one[at] = '2';
            EXPECT_EQ(one, text.render("2"));
            // The equality alone would also hold if both texts left the count out. The text had no
            // 2 before the loop, so a 2 found now was a 1 in the rendered text.
            EXPECT_NE(one.find('2'), std::string::npos) << "the count is shown";
        }
    }
}

}  // namespace
