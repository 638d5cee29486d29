#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QFormLayout;
class QTabWidget;
class QWidget;

namespace cardo {

// The tabs of a page control each governed by an access right (its index; 0 for none): the
// other-data page and its dialog. A tab is found by its caption.
class PaginasDerecho final
{
public:
    PaginasDerecho() = default;
    // The page control "pcOtros" filling the area, with the rights of its tabs.
    static PaginasDerecho creaEn(QWidget *area);
    // The form layout of a tab.
    static QFormLayout *forma(QWidget *pagina);
    explicit PaginasDerecho(QTabWidget *paginas)
        : m_paginas(paginas)
    {}

    QTabWidget *control() const { return m_paginas; }
    // A new tab at the end, named and captioned as given.
    QWidget *agrega(const char *caption, int derecho);
    QWidget *pagina(const QString &caption) const;
    const std::vector<QWidget *> &todas() const { return m_todas; }
    static int derecho(const QWidget *pagina);
    bool visible(const QWidget *pagina) const;
    void setVisible(QWidget *pagina, bool visible);
    // The active tab's right and caption (0 and empty without one).
    int derechoActivo() const;
    QString captionActivo() const;
    // The captions of the tabs shown, in their order.
    QStringList visibles() const;

private:
    QTabWidget *m_paginas = nullptr;
    std::vector<QWidget *> m_todas;
};

} // namespace cardo
