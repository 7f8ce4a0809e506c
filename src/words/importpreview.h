#pragma once

#include "words/wordlistimport.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace wl
{

// Shows what a word list gave before anything is stored: the pairs understood (each can be
// left out) and the lines that were not, with the reason.
class ImportPreview : public QDialog
{
    Q_OBJECT
public:
    // `room`: how many pairs this week can still take.
    ImportPreview(const wordimport::ImportResult &result, int room, QWidget *parent = nullptr);

    // The ticked pairs, in the order of the list.
    QList<QPair<QString, QString>> acceptedPairs() const;

    QLabel *lblSummary = nullptr;
    QTableWidget *lstPairs = nullptr;
    QTableWidget *lstRejected = nullptr;
    QPushButton *cmdAddPairs = nullptr;
    QPushButton *cmdCancelImport = nullptr;

private:
    void updateSummary();

    wordimport::ImportResult m_result;
    int m_room;
};

} // namespace wl
