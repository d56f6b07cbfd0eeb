// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two-position switch: a flat latching button drawn from a strip of four pictures (up, disabled,
// being pressed, latched down), each as large as fits the switch, centred. Down means on. A mouse
// release over the switch flips it and emits clicked(); setChecked() from the program flips it
// without a click.
#include <QAbstractButton>
#include <QPixmap>

class TBiSwitch : public QAbstractButton {
    Q_OBJECT
  public:
    enum Picture { Up = 0, Disabled = 1, Pressed = 2, Down = 3 };

    explicit TBiSwitch(QWidget* parent = nullptr);

    // The picture the switch shows in its present state.
    Picture CurrentPicture() const;
    QSize sizeHint() const override;

    // Size a picture of frame size is drawn at in a switch of widget size: as large as fits,
    // keeping proportions (the frame itself in a switch of the design size).
    static QSize PictureSize(QSize frame, QSize widget);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static const QPixmap& Strip();
};
