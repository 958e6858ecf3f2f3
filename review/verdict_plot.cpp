/*
 * Draws one value per position as a filled curve and turns a mouse x back into a position. The
 * length of Values sets the horizontal scale for both, through XOf and PositionAt. The setters
 * store their data and ask for a repaint. A pick only emits a signal: the marker moves when the
 * owner answers with SetCurrent.
 */
#include "verdict_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Pixels left free at each edge, enough for an error dot of radius 3.5 at the end of a scale.
constexpr int Margin = 4;

} // namespace

VerdictPlot::VerdictPlot(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Оценка позиции по ходу партии: вверху перевес крестиков, "
                              "внизу — ноликов. Щелчок переходит к позиции."));
}

// update only schedules a paint, so several setters called in a row normally cost one redraw.
void VerdictPlot::SetValues(std::vector<std::optional<double>> values) {
    Values = std::move(values);
    update();
}

void VerdictPlot::SetErrors(std::vector<bool> errors) {
    Errors = std::move(errors);
    update();
}

void VerdictPlot::SetCurrent(int position) {
    CurrentPosition = position;
    update();
}

// Spreads the points over count - 1 equal gaps. With a width of 489 and 61 positions, position 30
// lies at 4 + 30 * 480 / 60 = 244. A single point would divide by zero, hence the early return.
int VerdictPlot::XOf(int position) const {
    const int count = static_cast<int>(Values.size());
    if (count <= 1) {
        return Margin;
    }
    return Margin + position * (width() - 2 * Margin - 1) / (count - 1);
}

// Pixel rows grow downwards, so the value is subtracted. At height 69 half is 30, and 1, 0 and -1
// fall on rows 4, 34 and 64.
int VerdictPlot::YOf(double value) const {
    const double half = (height() - 2 * Margin - 1) / 2.0;
    return Margin + static_cast<int>(std::lround(half - std::clamp(value, -1.0, 1.0) * half));
}

int VerdictPlot::PositionAt(int x) const {
    const int count = static_cast<int>(Values.size());
    if (count == 0) {
        return -1;
    }
    if (count == 1) {
        return 0;
    }
    const double step = (width() - 2 * Margin - 1) / static_cast<double>(count - 1);
    // Clamped, so a drag beyond either edge picks the first or last position.
    return std::clamp(static_cast<int>(std::lround((x - Margin) / step)), 0, count - 1);
}

void VerdictPlot::Pick(int x) {
    const int k = PositionAt(x);
    // Skipping the current position keeps a drag from emitting again for each pixel around one
    // point.
    if (k >= 0 && k != CurrentPosition) {
        emit PositionPicked(k);
    }
}

void VerdictPlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Pick(event->position().toPoint().x());
    }
}

void VerdictPlot::mouseMoveEvent(QMouseEvent* event) {
    // A move event reports held buttons in buttons(); its button() is none.
    if (event->buttons() & Qt::LeftButton) {
        Pick(event->position().toPoint().x());
    }
}

void VerdictPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int zero = YOf(0.0);
    painter.drawLine(Margin, zero, width() - Margin, zero);
    painter.setRenderHint(QPainter::Antialiasing);

    // Runs of positions with verdicts, each filled from the middle line.
    QColor fill = pal.color(QPalette::Highlight);
    fill.setAlpha(70);
    const int count = static_cast<int>(Values.size());
    // Each pass draws one unbroken run and jumps behind it. With only position 3 missing out of 0
    // to 6, the runs are 0 to 2 and 4 to 6.
    for (int k = 0; k < count;) {
        if (!Values[static_cast<std::size_t>(k)]) {
            ++k;
            continue;
        }
        QPainterPath area;
        QPainterPath curve;
        area.moveTo(XOf(k), zero);
        int last = k;
        for (; last < count && Values[static_cast<std::size_t>(last)]; ++last) {
            const QPointF p(XOf(last), YOf(*Values[static_cast<std::size_t>(last)]));
            area.lineTo(p);
            if (last == k) {
                curve.moveTo(p);
            } else {
                curve.lineTo(p);
            }
        }
        // last is one past the run, so the area drops to the middle line at last - 1.
        area.lineTo(XOf(last - 1), zero);
        area.closeSubpath();
        painter.fillPath(area, fill);
        painter.setPen(QPen(pal.color(QPalette::Highlight), 1.5));
        painter.drawPath(curve);
        k = last;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 30, 30));
    // Errors and Values are set separately, so both lengths are checked.
    for (int k = 0; k < count && k < static_cast<int>(Errors.size()); ++k) {
        // An error of move k shows at the position it led to.
        if (Errors[static_cast<std::size_t>(k)] && k + 1 < count &&
            Values[static_cast<std::size_t>(k + 1)]) {
            painter.drawEllipse(QPointF(XOf(k + 1), YOf(*Values[static_cast<std::size_t>(k + 1)])),
                                3.5, 3.5);
        }
    }
    // Without smoothing the one-pixel marker stays sharp; drawn last, it lies over the curve and
    // dots.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DashLine));
    const int x = XOf(CurrentPosition);
    painter.drawLine(x, Margin, x, height() - Margin);
}
