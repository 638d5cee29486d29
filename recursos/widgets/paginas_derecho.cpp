#include "recursos/widgets/paginas_derecho.h"

#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariant>

namespace cardo {

namespace {

const char *const kPaginasDerechoPropiedad = "derecho";

} // namespace

PaginasDerecho PaginasDerecho::creaEn(QWidget *area)
{
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(8, 8, 8, 8);
    auto *paginas = new QTabWidget(area);
    paginas->setObjectName(QStringLiteral("pcOtros"));
    vertical->addWidget(paginas);
    return PaginasDerecho(paginas);
}

QFormLayout *PaginasDerecho::forma(QWidget *pagina)
{
    auto *f = new QFormLayout(pagina);
    f->setVerticalSpacing(4);
    return f;
}

QWidget *PaginasDerecho::agrega(const char *caption, int derecho)
{
    auto *p = new QWidget(m_paginas);
    p->setObjectName(QString::fromUtf8(caption));
    p->setWindowTitle(QString::fromUtf8(caption));
    p->setProperty(kPaginasDerechoPropiedad, derecho);
    m_paginas->addTab(p, QString::fromUtf8(caption));
    m_todas.push_back(p);
    return p;
}

QWidget *PaginasDerecho::pagina(const QString &caption) const
{
    for (QWidget *p : m_todas) {
        if (p->windowTitle() == caption) {
            return p;
        }
    }
    return nullptr;
}

int PaginasDerecho::derecho(const QWidget *pagina)
{
    return pagina != nullptr ? pagina->property(kPaginasDerechoPropiedad).toInt() : 0;
}

bool PaginasDerecho::visible(const QWidget *pagina) const
{
    const int i = pagina != nullptr ? m_paginas->indexOf(pagina) : -1;
    return i >= 0 && m_paginas->isTabVisible(i);
}

void PaginasDerecho::setVisible(QWidget *pagina, bool visible)
{
    m_paginas->setTabVisible(m_paginas->indexOf(pagina), visible);
}

int PaginasDerecho::derechoActivo() const
{
    return derecho(m_paginas->currentWidget());
}

QString PaginasDerecho::captionActivo() const
{
    const QWidget *p = m_paginas->currentWidget();
    return p != nullptr ? p->windowTitle() : QString();
}

QStringList PaginasDerecho::visibles() const
{
    QStringList captions;
    for (int i = 0; i < m_paginas->count(); ++i) {
        if (m_paginas->isTabVisible(i)) {
            captions.append(m_paginas->tabText(i));
        }
    }
    return captions;
}

} // namespace cardo
