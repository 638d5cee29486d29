#pragma once

#include <QHash>
#include <QHeaderView>

namespace cardo {

// The column titles of the data grids (VelaDbGrid, VelaGrid): a horizontal header that measures a
// title once. The base class lays out a title's text again each time it is asked its size (its own
// size hint after every reset of the model, each column's widening to its title), though the text,
// the font and the style are the same as the last time; a new font or style measures them anew.
class TitulosGrid final : public QHeaderView
{
    Q_OBJECT
public:
    explicit TitulosGrid(QWidget *parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // Forgets the measures on a new font or style.
    void olvidaMedidas(const QEvent &event) const;
    // A title's size depends on its text and on whether the sort arrow, the enabled and the
    // active window's looks are on.
    struct Medida
    {
        QString texto;
        int estado = 0;
        bool operator==(const Medida &otra) const = default;
    };
    friend size_t qHash(const Medida &medida, size_t semilla) noexcept
    {
        return qHashMulti(semilla, medida.texto, medida.estado);
    }
    mutable QHash<Medida, QSize> m_medidas;
};

} // namespace cardo
