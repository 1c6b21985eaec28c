/*
 * Checks how text keys become drawn text: a key is looked up in the current language's table, its
 * values are filled in, and a panel also takes that language's font. The fixture writes small
 * tables to scratch files, wraps each loaded table in an object template and lists these templates
 * in a manager created through the global references template. Tests then switch languages and
 * read the outcome from the manager's static lookups or from labels drawn before the switch.
 * Fixture tests begin in ja, which is loaded by force at set-up; the last test works on language
 * data alone, without a manager.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuGlyphText.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuTextDatabaseManager.h"

namespace {
using engine::GameObject;
using zuSystem::LanguageCode;
using zuSystem::zuGlyphText;
using zuSystem::zuGlyphTextPanel;
using zuSystem::zuLanguageTextData;
using zuSystem::zuTextDatabase;
using zuSystem::zuTextDatabaseManager;

// Three languages (ja, en, fr) with a font each; de has an entry without a template.
class TextManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // These paths need not exist: the tests only compare which font object is in use.
        jaFont = engine::Font::Open("ja-font", "/nonexistent/ja.ttf");
        enFont = engine::Font::Open("en-font", "/nonexistent/en.ttf");
        // Each row is label, font names and text, parted by tabs. TL_PAIR and TL_FOUR order their
        // items differently in ja and en, so a redraw after a switch is visible in the text.
        // TL_DUP and 7SEAS exist in ja alone, and fr shares enFont with en.
        std::vector<zuTextDatabaseManager::Data> datas{
            {LanguageCode::ja, Language(LanguageCode::ja, jaFont,
                                        "TL_PAIR\tF\t{0}/{1}\n"
                                        "TL_DUP\tF\tfirst\n"
                                        "TL_DUP\tF\tsecond\n"
                                        "TL_RAW\tF\t{{0}} stays\n"
                                        "TL_FOUR\tF\t{0}{1}{2}{3}\n"
                                        "TL_GOT\tF\t{0} points\n"
                                        "TL_GOT_ONE\tF\t{0} point\n"
                                        "7SEAS\tF\tseven seas\n")},
            {LanguageCode::en, Language(LanguageCode::en, enFont,
                                        "TL_PAIR\tF\t{1} of {0}\n"
                                        "TL_FOUR\tF\t{3}{2}{1}{0}\n"
                                        "TL_GOT\tF\t{0} points\n"
                                        "TL_GOT_ONE\tF\t{0} point\n")},
            {LanguageCode::fr, Language(LanguageCode::fr, enFont,
                                        "TL_GOT\tF\t{0} points\n"
                                        "TL_GOT_ONE\tF\t{0} point\n")},
            {LanguageCode::de, nullptr},
        };
        // The list is captured by value because the template can run after the local one is gone.
        // The manager sits on a child of the root, and its list is filled as soon as the component
        // is added.
        engine::Resources::RegisterTemplate("zuGlobalReferences", [datas](GameObject& root) {
            GameObject* holder = GameObject::Create("text");
            holder->transform()->SetParent(root.transform(), false);
            holder->AddComponent<zuTextDatabaseManager>()->m_languageTextDatas = datas;
        });
        // Has to come after the template is registered, since the template is what supplies the
        // manager with its languages.
        manager = zuTextDatabaseManager::Instance();
        ASSERT_NE(manager, nullptr);
        // Forced, so that ja is loaded whatever language the manager starts in; an unforced change
        // to the current language does nothing.
        manager->ChangeLaunguage(LanguageCode::ja, true);
    }

    // Writes the rows to a file named after the language code and loads it once. The template
    // shares that loaded table with every object made from it, so a forced reload makes a new
    // language object but does not read the file again.
    std::shared_ptr<engine::ObjectTemplate> Language(LanguageCode code, std::shared_ptr<engine::Font> font,
                                                     const std::string& rows) {
        const std::string path = scratch.File(std::string(LanguageCodeName(code)) + ".tsv");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Load opens it. Binary mode keeps the line feeds as written on every platform.
        std::ofstream(path, std::ios::binary) << rows;
        auto db = std::make_shared<zuTextDatabase>();
        db->Load(path);
        return std::make_shared<engine::ObjectTemplate>("lang", [code, font, db](GameObject& go) {
            go.AddComponent<zuLanguageTextData>()->m_languageTextData = {
                code, zuSystem::FontType::ea, {font}, db};
        });
    }

    // A panel with its editor-set key, created (drawn) at once unless `activate` is false.
    static zuGlyphTextPanel* Panel(const std::string& key, bool activate = true) {
        GameObject* go = GameObject::Create("label");
        // Inactive while the parts are added, so that the first draw, which comes with activation,
        // already finds the key.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::RichTextLabel>();
        auto* panel = go->AddComponent<zuGlyphTextPanel>();
        panel->textLabel = key;
        go->SetActive(activate);
        return panel;
    }

    // Language objects hang below the manager's transform, so the number of children tells whether
    // a replaced one is gone.
    std::size_t LanguageObjects() const { return manager->transform()->children().size(); }

    std::shared_ptr<engine::Font> jaFont, enFont;
    zuTextDatabaseManager* manager = nullptr;
    ScratchDir scratch;
};

TEST_F(TextManagerTest, LookupsUseTheFirstRowAndFormatOnlyWithValues) {
    EXPECT_EQ(zuTextDatabaseManager::GetText("TL_DUP"), "first");
    EXPECT_EQ(zuTextDatabaseManager::GetText("TL_RAW"), "{{0}} stays") << "no values: stored text unchanged";
    // Passing a value turns formatting on, and formatting reduces the doubled braces: "{{0}}"
    // becomes "{0}" and x is not used. In the next line {1} has no value and stands as written.
    EXPECT_EQ(zuTextDatabaseManager::GetText("TL_RAW", {"x"}), "{0} stays");
    EXPECT_EQ(zuTextDatabaseManager::GetText("TL_PAIR", {"5"}), "5/{1}");
    EXPECT_EQ(zuTextDatabaseManager::GetText("TL_MISSING", {"5"}), "");
    EXPECT_TRUE(zuTextDatabaseManager::HasText("TL_PAIR"));
    EXPECT_FALSE(zuTextDatabaseManager::HasText("TL_MISSING"));
    EXPECT_FALSE(zuTextDatabaseManager::HasText(""));
    ASSERT_NE(zuTextDatabaseManager::GetData("TL_PAIR"), nullptr);
    EXPECT_EQ(zuTextDatabaseManager::GetData("TL_PAIR")->fonts, std::vector<std::string>{"F"});
    EXPECT_EQ(zuTextDatabaseManager::GetData("TL_MISSING"), nullptr);
    // Each language here has one font, so 7 is out of range.
    EXPECT_EQ(zuTextDatabaseManager::GetGlyphFont(7), jaFont) << "an index outside the fonts gives the first";
}

TEST_F(TextManagerTest, AKeyIsFoundWhateverItStartsWithAndOnlyInTheLanguageThatHasIt) {
    struct Case {
        const char* label;
        const char* text;
    };
    // An empty expected text stands for a key the table lacks, so HasText must be false for
    // exactly those cases.
    const auto check = [](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            EXPECT_EQ(zuTextDatabaseManager::GetText(c.label), c.text);
            EXPECT_EQ(zuTextDatabaseManager::HasText(c.label), *c.text != '\0');
        }
    };
    // Only a whole key matches: "7.25" shares its first digit with "7SEAS", and "T" is the start
    // of several keys, yet both are missing.
    check({{"7SEAS", "seven seas"}, {"7.25", ""}, {"12.34", ""}, {"TL_DUP", "first"}, {"T", ""}});
    zuGlyphTextPanel* panel = Panel("7SEAS");
    EXPECT_EQ(panel->text(), "seven seas");
    // A panel shows a key it cannot find as it is, so a plain number can be set as a label.
    panel->SetLabel("12.34");
    EXPECT_EQ(panel->text(), "12.34");

    manager->ChangeLaunguage(LanguageCode::en, false);
    check({{"7SEAS", ""}, {"TL_DUP", ""}, {"TL_PAIR", "{1} of {0}"}});
    // The panel shows the key in en but still keeps it as a key, which is why the switch back to
    // ja can find its text.
    panel->SetLabel("7SEAS");
    EXPECT_EQ(panel->text(), "7SEAS");
    manager->ChangeLaunguage(LanguageCode::ja, false);
    EXPECT_EQ(panel->text(), "seven seas") << "the redraw looks the key up in the new table";
}

TEST_F(TextManagerTest, APanelTakesBackItsLanguagesFontWhenDrawnAgain) {
    zuGlyphTextPanel* panel = Panel("TL_DUP");
    ASSERT_EQ(panel->glyphText()->font(), jaFont);
    // A font set by hand lasts only until the next draw; SetLabel draws, even with an unchanged
    // key.
    panel->SetFont(enFont);
    panel->SetLabel("TL_DUP");
    EXPECT_EQ(panel->glyphText()->font(), jaFont);
    // The font returns from null too, and with a key the table does not hold, so taking the font
    // does not depend on finding the text.
    panel->glyphText()->SetFont(nullptr);
    panel->SetLabel("12.34");
    EXPECT_EQ(panel->glyphText()->font(), jaFont);
}

// CountLabel returns a key, not a text: the label with "_ONE" added when the count is singular and
// the table has such a row, otherwise the label unchanged.
TEST_F(TextManagerTest, ACountTakesTheSingularFormByItsLanguagesRuleWhereTheTableHasOne) {
    struct Case {
        LanguageCode language;
        const char* label;
        const char* count;
        const char* expected;
    };
    // In ja and en only the count "1" is singular, while fr takes "0" as well. The count is
    // compared as text, so "1.00" and "1K" stay plural in ja. TL_PAIR has no "_ONE" row and keeps
    // its label even for a singular count.
    for (const Case& c :
         {Case{LanguageCode::ja, "TL_GOT", "1", "TL_GOT_ONE"},
          Case{LanguageCode::ja, "TL_GOT", "2", "TL_GOT"}, Case{LanguageCode::ja, "TL_GOT", "0", "TL_GOT"},
          Case{LanguageCode::ja, "TL_GOT", "1.00", "TL_GOT"},
          Case{LanguageCode::ja, "TL_GOT", "1K", "TL_GOT"}, Case{LanguageCode::ja, "TL_GOT", "10", "TL_GOT"},
          Case{LanguageCode::ja, "TL_PAIR", "1", "TL_PAIR"},
          Case{LanguageCode::en, "TL_GOT", "1", "TL_GOT_ONE"},
          Case{LanguageCode::en, "TL_GOT", "0", "TL_GOT"},
          Case{LanguageCode::fr, "TL_GOT", "1", "TL_GOT_ONE"},
          Case{LanguageCode::fr, "TL_GOT", "0", "TL_GOT_ONE"},
          Case{LanguageCode::fr, "TL_GOT", "2", "TL_GOT"}, Case{LanguageCode::fr, "TL_GOT", "10", "TL_GOT"},
          Case{LanguageCode::fr, "TL_PAIR", "0", "TL_PAIR"}}) {
        SCOPED_TRACE(std::string(LanguageCodeName(c.language)) + " " + c.label + " " + c.count);
        manager->ChangeLaunguage(c.language, false);
        EXPECT_EQ(zuTextDatabaseManager::CountLabel(c.label, c.count), c.expected);
    }
    manager->ChangeLaunguage(LanguageCode::ja, false);
    // The returned key goes straight into the lookup: TL_GOT with "1" gives TL_GOT_ONE, whose text
    // "{0} point" becomes "1 point".
    EXPECT_EQ(zuTextDatabaseManager::GetText(zuTextDatabaseManager::CountLabel("TL_GOT", "1"), {"1"}),
              "1 point");
}

TEST_F(TextManagerTest, PanelShowsKeyWhenMissingAndKeepsValuesAcrossLanguageChange) {
    zuGlyphTextPanel* pair = Panel("TL_PAIR");
    pair->SetLabel("TL_PAIR", {"5", "7"});
    zuGlyphTextPanel* missing = Panel("");
    // Text with markup is passed as if it were a key. No row matches, so the panel uses the string
    // itself as the format and puts 50 in place of {0}.
    missing->SetLabel("<size=28>x</size> {0}", {"50"});
    zuGlyphTextPanel* four = Panel("TL_FOUR");
    four->SetLabel("TL_FOUR", {"a", "b", "c", "d"});
    EXPECT_EQ(pair->text(), "5/7");
    EXPECT_EQ(missing->text(), "<size=28>x</size> 50");
    EXPECT_EQ(four->text(), "abcd");
    EXPECT_EQ(pair->glyphText()->font(), jaFont);

    manager->ChangeLaunguage(LanguageCode::en, false);
    // The panel keeps key and values, not the finished text: 5 and 7 put into "{1} of {0}" give "7
    // of 5".
    EXPECT_EQ(pair->text(), "7 of 5");
    EXPECT_EQ(missing->text(), "<size=28>x</size> 50");
    EXPECT_EQ(four->text(), "dcba") << "a fourth value is kept for the redraw too";
    EXPECT_EQ(pair->glyphText()->font(), enFont);
}

// The redraw must reach panels that are not visible, or they would come back with text in the old
// language.
TEST_F(TextManagerTest, LanguageChangeRedrawsInactiveAndDisabledPanels) {
    zuGlyphTextPanel* hidden = Panel("TL_PAIR");
    hidden->SetLabel("TL_PAIR", {"1", "2"});
    hidden->gameObject()->SetActive(false);
    zuGlyphTextPanel* disabled = Panel("TL_PAIR");
    disabled->SetLabel("TL_PAIR", {"3", "4"});
    // Disabling the panel also disables its glyph text. The checks after the switch make sure that
    // a redraw changes the text without turning either on again.
    disabled->SetEnable(false);
    EXPECT_FALSE(disabled->glyphText()->enabled());

    manager->ChangeLaunguage(LanguageCode::en, false);
    EXPECT_EQ(hidden->text(), "2 of 1");
    EXPECT_EQ(disabled->text(), "4 of 3");
    EXPECT_FALSE(disabled->IsEnable());
    EXPECT_FALSE(disabled->glyphText()->enabled());
}

TEST_F(TextManagerTest, ChangeToTheCurrentLanguageNeedsForce) {
    zuGlyphTextPanel* panel = Panel("TL_PAIR");
    EXPECT_EQ(panel->text(), "{0}/{1}") << "created: drawn once without values";
    zuLanguageTextData* loaded = zuTextDatabaseManager::GetLanguageData();
    // Written past the panel, which still holds its key. The text serves as a marker that any
    // redraw would overwrite.
    panel->glyphText()->SetText("changed elsewhere");

    manager->ChangeLaunguage(LanguageCode::ja, false);
    EXPECT_EQ(zuTextDatabaseManager::GetLanguageData(), loaded);
    EXPECT_EQ(panel->text(), "changed elsewhere");

    manager->ChangeLaunguage(LanguageCode::ja, true);
    // A forced change makes a new language object even for the same language, so a pointer taken
    // from GetLanguageData before it must not be used afterwards.
    EXPECT_NE(zuTextDatabaseManager::GetLanguageData(), loaded);
    // Now both items are filled with empty values and only the slash is left, whereas the first
    // draw had no values and left "{0}/{1}" as written.
    EXPECT_EQ(panel->text(), "/") << "a redraw formats with the kept (unset) values";
    // The replaced object may stay among the children until a frame has run, so the count is taken
    // after one.
    Step();
    EXPECT_EQ(LanguageObjects(), 1u) << "the previous language object is gone after the frame";
}

TEST_F(TextManagerTest, LanguageWithoutTemplateShowsKeysAndKeepsFonts) {
    zuGlyphTextPanel* panel = Panel("TL_PAIR");
    // The de entry has a null template, so no language object exists. Lookups then give an empty
    // text, and the panel falls back to its key and keeps the font it had.
    manager->ChangeLaunguage(LanguageCode::de, false);
    EXPECT_EQ(zuTextDatabaseManager::GetLanguageData(), nullptr);
    EXPECT_EQ(zuTextDatabaseManager::GetText("TL_PAIR"), "");
    EXPECT_EQ(panel->text(), "TL_PAIR");
    EXPECT_EQ(panel->glyphText()->font(), jaFont);
}

TEST_F(TextManagerTest, PanelSetBeforeItsFirstActivationKeepsItsValues) {
    zuGlyphTextPanel* panel = Panel("TL_PAIR", false);
    panel->SetLabel("TL_PAIR", {"5", "7"});
    // Activation draws the panel for the first time. That draw must use the values already set;
    // without them the text would be "{0}/{1}".
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->text(), "5/7");
}

TEST_F(TextManagerTest, WorldLabelDrawsOnlyWhenSetAndIsNotRedrawnOnLanguageChange) {
    GameObject* go = GameObject::Create("world");
    auto* renderer = go->AddComponent<engine::RichTextLabel>();
    auto* label = go->AddComponent<zuGlyphText>();
    // Setting the field alone draws nothing, unlike a panel, which draws its key when activated.
    label->textLabel = "TL_PAIR";
    EXPECT_EQ(renderer->text(), "");
    label->SetLabel("TL_PAIR", {"5", "7"});
    EXPECT_EQ(renderer->text(), "5/7");
    manager->ChangeLaunguage(LanguageCode::en, false);
    EXPECT_EQ(renderer->text(), "5/7");
    // Differs from a panel, which puts the values into a missing key before showing it.
    label->SetLabel("TL_MISSING {0}", {"5"});
    EXPECT_EQ(renderer->text(), "TL_MISSING {0}") << "a missing key is shown unformatted";
}

TEST(zuLanguageTextData, FontsByIndexAndNames) {
    auto a = engine::Font::Open("a", "/nonexistent/a.ttf");
    auto b = engine::Font::Open("b", "/nonexistent/b.ttf");
    zuLanguageTextData data;
    // Filled beforehand to show both behaviours: without fonts the list is left alone, and with
    // fonts its content is replaced, not added to.
    std::vector<std::string> names{"untouched"};
    data.GetFontNames(names);
    EXPECT_EQ(data.GetFont(0), nullptr);
    EXPECT_EQ(names, std::vector<std::string>{"untouched"});
    data.m_languageTextData.fonts = {a, b};
    EXPECT_EQ(data.GetFont(1), b);
    // Both -1 and 2 lie outside the two fonts and give the first one; null comes back only when
    // there are no fonts at all.
    EXPECT_EQ(data.GetFont(-1), a);
    EXPECT_EQ(data.GetFont(2), a);
    data.GetFontNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
