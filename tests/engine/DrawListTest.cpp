/*
 * Fills a draw list with items out of order and checks the order in which Sort leaves them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DrawList.h"

namespace {
using engine::DrawItem;

TEST(DrawListTest, SortsByCanvasLayerAndOrderKeepingSubmissionOrderForEqualKeys) {
    struct Key {
        int canvas, layer, order;
    };
    const std::vector<Key> submitted{
        {5, 0, 0}, {engine::kWorldCanvasOrder, 2, 0},  {engine::kWorldCanvasOrder, 1, 9},
        {5, 0, 0}, {engine::kWorldCanvasOrder, 1, -1}, {-1, 0, 0}};
    engine::DrawList list;
    for (std::size_t i = 0; i < submitted.size(); ++i) {
        DrawItem item;
        item.canvasOrder = submitted[i].canvas;
        item.sortingLayer = submitted[i].layer;
        item.orderInLayer = submitted[i].order;
        item.rect.x = static_cast<float>(i);  // the submission index
        list.Add(item);
    }
    list.Sort();
    std::vector<int> drawn;
    for (const DrawItem& item : list.items()) drawn.push_back(static_cast<int>(item.rect.x));
    // World items come first, even before canvas -1: layer 1 by order (4, then 2), then layer 2
    // (1). Canvas -1 follows (5), then the two equal items on canvas 5 as submitted (0, 3).
    EXPECT_EQ(drawn, (std::vector<int>{4, 2, 1, 5, 0, 3}));
}

}  // namespace
