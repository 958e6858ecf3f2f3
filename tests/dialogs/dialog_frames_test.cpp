// The frame of every dialog template: caption, title bar, window menu and close box, and
// the fixed size its dialog units give in pixels.
#include "template_dialog.h"
#include "template_sets.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct FrameCase {
    int Template;
    const char* Caption; // nullptr: no title bar
    QSize Size;          // pixels, fixed
};

// Arial 10 pt gives base units 8 x 15, Arial 9 pt 7 x 14; the notices have a border of
// 2 pixels around their client area.
constexpr FrameCase Frames[] = {
    {7501, "О программе", {284, 137}},
    {7502, "Ставорин", {236, 146}},
    {7503, "Ставорин", {236, 124}},
    {7504, "Игра кончена", {242, 122}},
    {7505, "Игра кончена", {242, 122}},
    {7506, "Ставорин", {284, 107}},
    {7507, "Ставорин", {284, 107}},
    {7508, "Ставорин", {236, 124}},
    {7509, "Ставорин", {236, 124}},
    {7510, "Ставорин", {236, 124}},
    {7511, "Ставорин", {236, 146}},
    {7512, "Ставорин", {280, 161}},
    {7513, "Ставорин", {236, 124}},
    {7521, "Ставорин", {249, 156}},
    {7522, "Ставорин", {284, 107}},
    {7531, "Ставорин", {236, 124}},
    {7532, "Ставорин", {236, 146}},
    {7533, "Ставорин", {236, 169}},
    {7541, "Опции", {452, 259}},
    {7542, "Вы выиграли!!", {520, 169}},
    {7543, "Таблица рекордов", {602, 266}},
    {7544, "Статистика", {595, 343}},
    {7561, nullptr, {236, 70}},
    {7562, nullptr, {236, 70}},
    {7563, nullptr, {236, 70}},
};

TEST(DialogFrames, EveryTemplateHasItsCaptionNoCloseBoxAndAFixedSize) {
    for (const FrameCase& c : Frames) {
        SCOPED_TRACE(c.Template);
        TemplateDialog dialog(nullptr, c.Template);
        ASSERT_TRUE(dialog.IsValid());
        const Qt::WindowFlags flags = dialog.windowFlags();
        if (c.Caption != nullptr) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.Caption));
            EXPECT_TRUE(flags & Qt::WindowTitleHint);
            EXPECT_FALSE(flags & Qt::FramelessWindowHint);
        } else {
            EXPECT_TRUE(dialog.windowTitle().isEmpty());
            EXPECT_TRUE(flags & Qt::FramelessWindowHint);
        }
        EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(dialog.size(), c.Size);
        EXPECT_EQ(dialog.minimumSize(), c.Size);
        EXPECT_EQ(dialog.maximumSize(), c.Size);
    }
}

TEST(DialogFrames, TheTableCoversEveryTemplate) {
    std::set<int> table;
    for (const FrameCase& c : Frames) {
        table.insert(c.Template);
    }
    std::set<int> templates;
    for (auto set : {MessageTemplates(), OptionsTemplates(), RecordTemplates()}) {
        for (const DialogTemplate& t : set) {
            templates.insert(t.Id);
        }
    }
    EXPECT_EQ(table, templates);
}

} // namespace
