#pragma once

#include <QWidget>

#include <optional>
#include <vector>

// A small plot of the verdict over the game: one point per position, from the crosses'
// side (1 at the top, a win of theirs; -1 at the bottom, the noughts'), the positions
// without a verdict yet left as gaps, the errors as red dots, and the position shown as a
// vertical line. A click or a drag picks the position under the pointer.
class VerdictPlot : public QWidget {
    Q_OBJECT

public:
    explicit VerdictPlot(QWidget* parent = nullptr);

    void SetValues(std::vector<std::optional<double>> values);
    void SetErrors(std::vector<bool> errors);
    void SetCurrent(int position);
    int Current() const { return CurrentPosition; }
    // The position whose point lies nearest to x, or -1 when there is none.
    int PositionAt(int x) const;
    // The x of a position's point.
    int XOf(int position) const;

    QSize sizeHint() const override { return {480, 70}; }
    QSize minimumSizeHint() const override { return {120, 40}; }

signals:
    void PositionPicked(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int YOf(double value) const;
    void Pick(int x);

    std::vector<std::optional<double>> Values;
    std::vector<bool> Errors;
    int CurrentPosition = 0;
};
