#include "settings/widgets/global_variables.h"

#include "settings/dm_base_global.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_numero.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cardo {

GlobalVariables::GlobalVariables(DmBaseGlobal &global, TieneDerecho tieneDerecho,
                                 ProcesaDescripciones procesa, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
    , m_procesa(std::move(procesa))
{
    setObjectName(QStringLiteral("GlobalVariables"));
    setWindowTitle(QStringLiteral("Variables Globales"));
    setIndexDerechos(496);
    setHelpContext(65109);
    auto *raiz = new QVBoxLayout(areaCliente());
    const auto descripcion = [this](int renglon, QWidget *parent) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("Descripcion%1").arg(renglon));
        e->setMinimumWidth(260);
        m_descripciones[renglon] = e;
        return e;
    };

    auto *numeros = new QGroupBox(QStringLiteral(" Números Globales "), areaCliente());
    auto *rNumeros = new QGridLayout(numeros);
    const int kNumeros[] = {47, 48, 49, 56, 57, 58, 59, 60, 84, 85};
    for (int i = 0; i < 10; ++i) {
        auto *n = creaGlobal<VelaNumero>(kNumeros[i], numeros);
        n->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
        auto *etiqueta = new QLabel(QStringLiteral("#%1:").arg(i + 1), numeros);
        etiqueta->setBuddy(n);
        rNumeros->addWidget(etiqueta, i, 0);
        rNumeros->addWidget(n, i, 1);
        rNumeros->addWidget(descripcion(i, numeros), i, 2);
    }
    raiz->addWidget(numeros);

    auto *textos = new QGroupBox(QStringLiteral(" Textos Globales "), areaCliente());
    auto *rTextos = new QGridLayout(textos);
    for (int i = 0; i < 3; ++i) {
        auto *t = creaGlobal<VelaEdit>(86 + i, textos);
        t->setMinimumWidth(160);
        auto *etiqueta = new QLabel(QStringLiteral("#%1:").arg(i + 1), textos);
        etiqueta->setBuddy(t);
        rTextos->addWidget(etiqueta, i, 0);
        rTextos->addWidget(t, i, 1);
        rTextos->addWidget(descripcion(10 + i, textos), i, 2);
    }
    raiz->addWidget(textos);
}

void GlobalVariables::formShow()
{
    BaseGlobal::formShow();
    // The descriptions are a convenience: a failed load leaves the edits as they were.
    try {
        dmGlobal().conectarDescripcionesGV();
        for (int i = 0; i < kNumDescripciones; ++i) {
            m_descripciones[i]->setText(dmGlobal().getArregloDescripcionesGV(i, 1));
        }
    } catch (const std::exception &) {
        return;
    }
}

void GlobalVariables::okClick()
{
    okBase();
    // Sent whatever became of the settings; a failure is lost.
    try {
        OleVariant matriz = OleVariant::createArray(0, DmBaseGlobal::kRenglonesDescripcionesGV - 1, 0, 2);
        for (int i = 0; i < kNumDescripciones; ++i) {
            matriz.setAt(i, 0, OleVariant(dmGlobal().getArregloDescripcionesGV(i, 0)));
            matriz.setAt(i, 1, OleVariant(m_descripciones[i]->text()));
        }
        if (m_procesa) {
            m_procesa(matriz);
        }
    } catch (const std::exception &) {
        return;
    }
}

} // namespace cardo
