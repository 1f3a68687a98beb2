// Lists of two columns, key and value: the first column takes 40 % and the second 60 % of the
// list's width whenever the list is resized.
#pragma once

class QTreeView;

void KeepKeyValueColumns(QTreeView *list);
