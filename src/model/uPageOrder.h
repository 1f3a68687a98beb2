// How selected pages move in the page order.
#pragma once

#include <vector>

enum class TPageMove { Up, Down, First, Last };

// The page order after moving the selected rows (any order, no duplicates) of count pages: element
// i is the old row of the page that is now at row i. Up moves every selected page one place up,
// from the topmost to the lowest; a selected page that cannot go further up stays and holds back
// the selected page below it. First repeats Up until the topmost selected page is first, so the
// distances between the selected pages stay. Down and Last mirror them.
std::vector<int> MovedPageOrder(int count, const std::vector<int> &selectedRows, TPageMove move);

// Whether the move changes anything: Up and First when the topmost selected page is not first,
// Down and Last when the lowest selected page is not last.
bool PageMoveApplies(int count, const std::vector<int> &selectedRows, TPageMove move);

// The order that undoes order: element i is the row that old row i moved to.
std::vector<int> InverseOrder(const std::vector<int> &order);
