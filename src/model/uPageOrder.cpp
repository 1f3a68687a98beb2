/*
 * Computes the row permutation that moving the selected pages produces, whether a move would
 * change anything, and the permutation that undoes one. MovedPageOrder flips rows into mirrored
 * places for Down and Last, so one upward pass serves all four moves.
 */
#include "model/uPageOrder.h"

#include <algorithm>
#include <numeric>

std::vector<int> MovedPageOrder(int count, const std::vector<int> &selectedRows, TPageMove move)
{
    std::vector<int> order(size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    // Down and Last are Up and First on the mirrored list: row r is place count - 1 - r there.
    const bool down = move == TPageMove::Down || move == TPageMove::Last;
    // Mirroring maps place p back to row count - 1 - p; with count 5, place 0 is row 4 for Down
    // and Last.
    const auto row = [down, count](int place) { return down ? count - 1 - place : place; };
    std::vector<int> places;
    for (int selected : selectedRows)
        if (selected >= 0 && selected < count)
            places.push_back(row(selected));
    // Sorted places let one pass go from the topmost selected page down, so each page knows
    // whether the page above it already stopped. Rows outside 0..count-1 were dropped above.
    std::sort(places.begin(), places.end());
    if (places.empty())
        return order;
    const bool repeat = move == TPageMove::First || move == TPageMove::Last;
    do {
        // A page may move only when place - 1 is not taken by the selected page handled just
        // before it.
        int free = 0; // the highest place the next selected page may take
        for (int &place : places) {
            if (place > free) {
                // With count 5 and rows {0, 2} moved Up, row 0 stays and sets free to 1; place 2
                // swaps with 1, giving order 0, 2, 1, 3, 4.
                std::swap(order[size_t(row(place))], order[size_t(row(place - 1))]);
                --place;
            }
            free = place + 1;
        }
    } while (repeat && places.front() > 0);
    return order;
}

bool PageMoveApplies(int count, const std::vector<int> &selectedRows, TPageMove move)
{
    if (selectedRows.empty())
        return false;
    const auto [lowest, highest] = std::minmax_element(selectedRows.begin(), selectedRows.end());
    if (move == TPageMove::Up || move == TPageMove::First)
        return *lowest > 0;
    return *highest < count - 1;
}

std::vector<int> InverseOrder(const std::vector<int> &order)
{
    std::vector<int> inverse(order.size());
    // order must be a permutation of 0..size-1, as MovedPageOrder returns; each old row then gets
    // exactly one entry.
    for (size_t row = 0; row < order.size(); ++row)
        inverse[size_t(order[row])] = int(row);
    return inverse;
}
