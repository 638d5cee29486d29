/*
 * Lets the user pick a concept in the grid and a kind of accumulation among three radio buttons,
 * and joins both into one formula reference. EscogeGrid::done calls getFormula when the dialog is
 * accepted, which combines the CO_NUMERO of the current row with the checked button.
 */
#include "ui/search/escoge_acumulado.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/search/formula_textos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace cardo {

EscogeAcumulado::EscogeAcumulado(QWidget *parent)
    : EscogeGrid(parent)
{
    setObjectName(QStringLiteral("EscogeAcumulado_DevEx"));
    setWindowTitle(QStringLiteral("Escoge Acumulado"));
    setColumnas({{QStringLiteral("co_numero"), QString::fromUtf8("Número")},
                 {QStringLiteral("co_descrip"), QString::fromUtf8("Descripción")}});
    auto *grupo = new QGroupBox(QStringLiteral(" Tipo Acumulado "), panelSuperior());
    grupo->setObjectName(QStringLiteral("TipoAcumulado"));
    auto *botones = new QHBoxLayout(grupo);
    const char *const textos[] = {"&Mensual", "&Bimestral", "&Anual"};
    for (int i = 0; i < 3; ++i) {
        m_tipos[i] = new QRadioButton(QString::fromLatin1(textos[i]), grupo);
        m_tipos[i]->setObjectName(QStringLiteral("Tipo%1").arg(i + 1));
        botones->addWidget(m_tipos[i]);
    }
    // One button starts checked, and radio buttons with the same parent exclude one another, so
    // tipo() finds a choice.
    m_tipos[0]->setChecked(true);
    auto *layout = new QHBoxLayout(panelSuperior());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grupo);
}

int EscogeAcumulado::tipo() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_tipos[i]->isChecked()) {
            return i + 1;
        }
    }
    return 1;
}

void EscogeAcumulado::setTipo(int tipo)
{
    // Kinds count from 1 and the array from 0. Values out of range go to the nearest end: 0 checks
    // the first button and 7 the third.
    m_tipos[std::clamp(tipo, 1, 3) - 1]->setChecked(true);
}

QString EscogeAcumulado::getFormula()
{
    if (dataSet() == nullptr || !dataSet()->isActive() || dataSet()->isEmpty()) {
        return {};
    }
    // Concept 12 with the second button checked gives "A( 12,2 )".
    return textoAcumuladoFormula(dataSet()->field(QStringLiteral("CO_NUMERO")).asInteger(), tipo());
}

} // namespace cardo
