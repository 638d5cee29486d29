/*
 * Shows the employee's additional fields on tab pages that a shared builder creates at
 * construction, since the fields aren't known in this code. Each showing returns to the first page
 * and hands its first input to the base as the starting control, and the print check reads a tag
 * on the active page.
 */
#include "recursos/widgets/edit_emp_adicionales.h"

#include "recursos/widgets/campos_adicionales_empleado.h"
#include "recursos/widgets/formas_empleado.h"
#include "settings/widgets/construye_forma_campos.h"
#include "ui/data/data_source.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

EditEmpAdicionales::EditEmpAdicionales(DmRecursos &dm, QWidget *parent)
    : EdicionEmpleado(dm, "Datos Adicionales del Empleado", kDerecho, kAyuda, parent)
{
    setObjectName(QStringLiteral("EditEmpAdicionales"));
    auto *vertical = new QVBoxLayout(areaEdicion());
    vertical->setContentsMargins(8, 8, 8, 8);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    vertical->addWidget(m_paginas);
    resize(640, 420);
    // The builder lays the rows out by the width the pages have.
    m_paginas->resize(620, 300);
    // The pages must have their size by now, because the builder reads their width while placing
    // the rows.
    construyeAdicionalesEmpleado(*this, *dataSource(), *m_paginas, true);
}

void EditEmpAdicionales::showEvent(QShowEvent *event)
{
    // There may be no pages at all; then the starting control is left as it was.
    if (m_paginas->count() > 0) {
        m_paginas->setCurrentIndex(0);
        for (QWidget *w : m_paginas->widget(0)->findChildren<QWidget *>()) {
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) ||
                qobject_cast<QComboBox *>(w)) {
                setFirstControl(w);
                break;
            }
        }
    }
    // The base runs last so that the page and the starting control are already chosen when it
    // handles the showing.
    EdicionEmpleado::showEvent(event);
}

bool EditEmpAdicionales::puedeImprimir(QString &mensaje) const
{
    QWidget *activa = m_paginas->currentWidget();
    // A tag of 1 marks a page whose group can't be printed. With no active page, or any other tag,
    // printing goes on.
    if (activa != nullptr && activa->property(kCamposPropiedadTag).toInt() == 1) {
        mensaje = QStringLiteral("No tiene permisos para imprimir %1 ")
                      .arg(m_paginas->tabText(m_paginas->currentIndex()));
        return false;
    }
    return true;
}

void abreEditEmpAdicionales(DmRecursos &dm)
{
    abreFormaEmpleado<EditEmpAdicionales>(dm);
}

} // namespace cardo
