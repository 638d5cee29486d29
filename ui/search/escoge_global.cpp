/*
 * Offers globals in the grid and narrows them with a combo box of value types. A choice in the
 * combo filters the data set on GL_TIPO; on acceptance the GL_CODIGO of the current row becomes a
 * "Global( ... )" reference, and done takes the filter off again.
 */
#include "ui/search/escoge_global.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/search/formula_textos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace cardo {

EscogeGlobal::EscogeGlobal(QWidget *parent)
    : EscogeGrid(parent)
{
    setObjectName(QStringLiteral("EscogeGlobal_DevEx"));
    setWindowTitle(QStringLiteral("Escoge Global"));
    setColumnas({{QStringLiteral("gl_codigo"), QString::fromUtf8("Código")},
                 {QStringLiteral("gl_descrip"), QString::fromUtf8("Descripción")}});
    auto *etiqueta = new QLabel(QStringLiteral("Tipo de Dato:"), panelSuperior());
    m_tipo = new QComboBox(panelSuperior());
    m_tipo->setObjectName(QStringLiteral("TipoDato"));
    // The position of an entry is the GL_TIPO it filters on, so the order here and the limit of 5
    // in filtraTipo must change together.
    m_tipo->addItems({QString::fromUtf8("Lógicos"), QStringLiteral("Números con Decimales"),
                      QStringLiteral("Números Enteros"), QStringLiteral("Fechas"), QStringLiteral("Textos"),
                      QStringLiteral("Todos")});
    m_tipo->setCurrentIndex(5);
    auto *layout = new QHBoxLayout(panelSuperior());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(etiqueta);
    layout->addWidget(m_tipo, 1);
    connect(m_tipo, &QComboBox::activated, this, &EscogeGlobal::filtraTipo);
}

void EscogeGlobal::filtraTipo(int indice)
{
    if (dataSet() == nullptr || !dataSet()->isActive()) {
        return;
    }
    dataSet()->setFiltered(false);
    // The third entry has index 2 and gives "GL_TIPO = 2"; the last one, index 5, falls to the
    // branch that clears the filter.
    if (indice >= 0 && indice < 5) {
        dataSet()->setFilter(QStringLiteral("GL_TIPO = %1").arg(indice));
        dataSet()->setFiltered(true);
    } else {
        dataSet()->setFilter(QString());
    }
}

QString EscogeGlobal::getFormula()
{
    if (dataSet() == nullptr || !dataSet()->isActive() || dataSet()->isEmpty()) {
        return {};
    }
    return textoGlobalFormula(dataSet()->field(QStringLiteral("GL_CODIGO")).asString());
}

void EscogeGlobal::done(int result)
{
    // The row is read inside the base call, so the filter has to stay until it returns.
    EscogeGrid::done(result);
    if (dataSet() != nullptr && dataSet()->isActive()) {
        dataSet()->setFiltered(false);
        dataSet()->setFilter(QString());
    }
}

} // namespace cardo
