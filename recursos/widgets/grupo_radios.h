#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace cardo {

// A titled group of radio buttons, one per item, read and set by the position of the item.
class GrupoRadios final : public QGroupBox
{
    Q_OBJECT
public:
    GrupoRadios(const QString &titulo, const QStringList &items, QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int indice);
    int cuantos() const;
    // The radio button of the item, for the focus.
    QWidget *boton(int indice) const;
    // Gives the focus to the chosen item.
    void enfoca();

signals:
    void cambio(int indice);

private:
    QButtonGroup *m_botones;
};

} // namespace cardo
