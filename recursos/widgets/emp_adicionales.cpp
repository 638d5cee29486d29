/*
 * Shows the additional fields of an employee in tabs that construye discards and builds again
 * before each showing. The group definitions come from ServiciosEmpleado, and the permission
 * checks read them from there or from the mark left on the active tab.
 */
#include "recursos/widgets/emp_adicionales.h"

#include "recursos/widgets/campos_adicionales_empleado.h"
#include "recursos/widgets/edit_emp_adicionales.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "settings/widgets/construye_forma_campos.h"
#include "ui/data/data_source.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

EmpAdicionales::EmpAdicionales(DmRecursos &dm, QWidget *parent)
    : BaseEmpleado(dm, "Datos Adicionales", kDerecho, kAyuda, parent)
{
    setObjectName(clase());
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(8, 8, 8, 8);
    m_paginas = new QTabWidget(areaCliente());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    m_paginas->setTabPosition(QTabWidget::South);
    vertical->addWidget(m_paginas);
}

void EmpAdicionales::construye()
{
    // removeTab takes the page out without destroying it, hence the delete. Index 0 is used
    // throughout because the remaining tabs move down after each removal.
    while (m_paginas->count() > 0) {
        QWidget *p = m_paginas->widget(0);
        m_paginas->removeTab(0);
        delete p;
    }
    construyeAdicionalesEmpleado(*this, *dataSource(), *m_paginas, true, true);
    describeAdicionalesEmpleado(*this, *dataSource());
}

void EmpAdicionales::showEvent(QShowEvent *event)
{
    // The controls are rebuilt before the base class handles the showing, so that it finds the new
    // ones.
    construye();
    BaseEmpleado::showEvent(event);
}

void EmpAdicionales::calculaTextos(const Field *campo)
{
    Q_UNUSED(campo);
    describeAdicionalesEmpleado(*this, *dataSource());
}

// One modifiable group is enough. Without the camposAdicionales service there are no groups to
// look at and the answer is no.
bool EmpAdicionales::puedeModificar(QString &mensaje) const
{
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    if (s.camposAdicionales) {
        ListaCampos campos;
        ListaClasificaciones grupos;
        s.camposAdicionales(campos, grupos);
        for (int i = 0; i < grupos.count(); ++i) {
            if (grupos.at(i).puedeModificar()) {
                return true;
            }
        }
    }
    mensaje = QString::fromUtf8("No tiene permisos para modificar ninguna clasificación");
    return false;
}

bool EmpAdicionales::puedeImprimir(QString &mensaje) const
{
    QWidget *activa = m_paginas->currentWidget();
    // The builder's mark on the page decides; with no tab at all the refusal names an empty title.
    if (activa != nullptr && activa->property(kCamposPropiedadTag).toInt() == 2) {
        return true;
    }
    mensaje = QStringLiteral("No tiene permisos para imprimir %1 ")
                  .arg(activa != nullptr ? m_paginas->tabText(m_paginas->currentIndex()) : QString());
    return false;
}

void EmpAdicionales::modificar()
{
    abreEditEmpAdicionales(dm());
}

} // namespace cardo
