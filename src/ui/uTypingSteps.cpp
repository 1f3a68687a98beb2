/*
 * Hands out merge ids. Consecutive edits from one field reuse an id, a different field draws a
 * fresh one from the document, and any focus change clears the field.
 */
#include "ui/uTypingSteps.h"

#include "model/uMagazineDocument.h"

#include <QApplication>
#include <QWidget>

TTypingSteps::TTypingSteps(QObject *parent) : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &TTypingSteps::reset);
}

int TTypingSteps::mergeIdFor(QObject *field)
{
    if (!field) {
        reset();
        return -1;
    }
    // After a reset even the same field draws a new id, since fField no longer matches it.
    if (field != fField) {
        fField = field;
        fMergeId = TMagazineDocument::NewMergeId();
    }
    return fMergeId;
}
