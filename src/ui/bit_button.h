#pragma once
// A push button whose picture sits where the layout puts it (centred, or at the right edge)
// rather than where the style would put it; the text, if any, stays centred.

#include <QPushButton>

class TBitButton : public QPushButton {
    Q_OBJECT
public:
    enum class GlyphPlace { Center, RightEdge };

    explicit TBitButton(QWidget* parent = nullptr);

    void SetGlyph(const QIcon& icon, QSize size, GlyphPlace place, int margin);
    GlyphPlace GetGlyphPlace() const { return Place; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GlyphPlace Place = GlyphPlace::Center;
    int Margin = 0;
};
