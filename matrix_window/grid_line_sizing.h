// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <optional>

class QHeaderView;
class QMouseEvent;
class QTableView;
class QWidget;

namespace invermat {

// Lets the mouse drag a grid line of a table view without headers: the line
// after a column resizes that column, the line under a row that row.
class GridLineSizing : public QObject {
    Q_OBJECT

public:
    // Watches the view's cells; owned by the view.
    explicit GridLineSizing(QTableView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line {
        QHeaderView* header;
        int section;
        int grabOffset; // from the pointer to the line
    };

    std::optional<Line> LineAt(QPoint position) const;
    bool Press(const QMouseEvent& event);
    bool Move(const QMouseEvent& event);
    bool Release();

    QTableView* view_;
    // Kept apart from the view, which is no longer one while it is being destroyed.
    QWidget* cells_;
    std::optional<Line> dragged_;
};

} // namespace invermat
