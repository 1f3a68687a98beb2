// Typing into one field is one step of the history, not one per key: edits from the same field
// share a merge id until the user turns to anything else (another field, control or window).
#pragma once

#include <QObject>

class TTypingSteps : public QObject
{
    Q_OBJECT
public:
    explicit TTypingSteps(QObject *parent);
    // The merge id of an edit made through field; -1 (a step of its own) for none.
    int mergeIdFor(QObject *field);
    // The next edit starts a step of its own.
    void reset() { fField = nullptr; }

private:
    QObject *fField = nullptr;
    int fMergeId = -1;
};
