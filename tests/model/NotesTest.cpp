#include "model/Notes.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

TEST(Notes, AttachingAndRemovingANoteRestoresTheHeight) {
    const int h = 90;
    const int grown = HeightWithNote(h, 17);
    EXPECT_EQ(grown, 90 + 17 + 1);
    EXPECT_EQ(NewNoteTop(h) + 17, grown - 2); // its bottom sits two pixels above the window's
    EXPECT_EQ(HeightWithoutNote(grown, 17), h);
}

TEST(Notes, StackHangsAtTheBottomOnePixelApart) {
    const std::vector<int> heights = {13, 30, 7};
    const int windowHeight = 90 + 14 + 31 + 8; // a 90-pixel window with these three notes
    const std::vector<int> tops = NoteTops(windowHeight, heights);
    EXPECT_EQ(tops, (std::vector<int>{89, 103, 134}));
    EXPECT_EQ(tops.back() + heights.back(), windowHeight - 2);
    EXPECT_TRUE(NoteTops(50, {}).empty());
}

TEST(Notes, DraggingOntoAnotherNoteReorders) {
    const std::vector<int> tops = {10, 30, 50}; // A, B, C
    const struct {
        int Dragged, Target;
        std::vector<int> Order;
    } cases[] = {
        {2, 0, {2, 0, 1}}, // C onto A: C A B
        {0, 2, {1, 2, 0}}, // A onto C: B C A
        {1, 0, {1, 0, 2}}, // B onto A: B A C
        {0, 1, {1, 0, 2}}, // A onto B: B A C
        {1, 1, {0, 1, 2}}, // onto itself: unchanged
        {5, 0, {0, 1, 2}}, // not a note of this window: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Dragged << " onto " << c.Target);
        EXPECT_EQ(DragOrder(tops, c.Dragged, c.Target), c.Order);
    }
}

TEST(Notes, LimitsOfCountAndText) {
    EXPECT_FALSE(NoteLimitReached(99));
    EXPECT_TRUE(NoteLimitReached(100));
    EXPECT_EQ(NoteLabelText(u"short"), u"short");
    EXPECT_EQ(NoteLabelText(std::u16string(8000, u'x')).size(), 8000u);
    EXPECT_EQ(NoteLabelText(std::u16string(9000, u'x')), std::u16string(8000, u'x'));
    std::u16string pairs;
    for (int i = 0; i < 4500; ++i)
        pairs += u"\U0001F600"; // two UTF-16 units each
    std::u16string cut = NoteLabelText(u"a" + pairs);
    EXPECT_EQ(cut.size(), 7999u); // the pair at 7999..8000 is dropped whole
    EXPECT_TRUE(cut.back() >= 0xDC00 && cut.back() <= 0xDFFF);
}

} // namespace

} // namespace vorda
