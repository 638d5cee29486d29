#pragma once

#include "foundation/vela_params.h"
#include "process/widgets/cx_base_wizard.h"
#include "recursos/widgets/wizard_recursos.h"
#include "ui/core/vela_fecha.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <initializer_list>

namespace cardo {

// What the HR wizards' tests read of a wizard and do on it: its parameters as "Name kind=value"
// lines, its summary as shown, and the controls set as a user sets them.
struct WizardsRecursosKit
{
    static const char *tipo(FieldType t)
    {
        switch (t) {
        case FieldType::Integer:
            return "int";
        case FieldType::Float:
            return "float";
        case FieldType::Date:
            return "date";
        case FieldType::String:
            return "str";
        case FieldType::Memo:
            return "memo";
        case FieldType::Boolean:
            return "bool";
        default:
            return "?";
        }
    }

    // "Nombre kind=value" of the member's own parameters (after the three filters).
    static QStringList propios(const VelaParams &p, int desde = 3)
    {
        QStringList lineas;
        for (int i = desde; i < p.count(); ++i) {
            const VelaParam &v = p.at(i);
            QString valor = v.value.toString();
            if (v.fieldType == FieldType::Date) {
                valor = v.value.toDateTime().days() == 0
                            ? QString()
                            : v.value.toDateTime().toQDate().toString(Qt::ISODate);
            } else if (v.fieldType == FieldType::Boolean) {
                valor = v.value.toBool() ? QStringLiteral("S") : QStringLiteral("N");
            }
            lineas << QStringLiteral("%1 %2=%3").arg(v.name, QLatin1String(tipo(v.fieldType)), valor);
        }
        return lineas;
    }

    // "Etiqueta: valor" of the summary as it is shown.
    static QStringList resumen(CxBaseWizard &w)
    {
        QStringList lineas;
        for (int i = 1;; ++i) {
            auto *etiqueta =
                w.grupoParametros()->findChild<QLabel *>(QStringLiteral("ResumenEtiqueta%1").arg(i));
            auto *valor = w.grupoParametros()->findChild<QWidget *>(QStringLiteral("ResumenValor%1").arg(i));
            if (etiqueta == nullptr || valor == nullptr) {
                break;
            }
            lineas << etiqueta->text() + u' ' + valor->property("text").toString();
        }
        return lineas;
    }

    static void alResumen(CxBaseWizard &w)
    {
        for (int i = 0; i < 6 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
            w.siguiente()->click();
        }
    }

    static void fecha(WizardRecursos &w, const char *control, int y, int m, int d)
    {
        w.control<VelaFecha>(control)->setValue(DateTime::encodeDate(y, m, d));
    }

    // The events' check list as the catalogue fills it, none checked.
    static void eventos(WizardRecursos &w, std::initializer_list<const char *> lineas)
    {
        auto *lista = w.control<QListWidget>("Eventos");
        lista->clear();
        for (const char *linea : lineas) {
            auto *item = new QListWidgetItem(QString::fromUtf8(linea), lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }

    static void radio(WizardRecursos &w, const char *control, int item)
    {
        w.findChild<QRadioButton *>(QStringLiteral("%1_%2").arg(QLatin1String(control)).arg(item))
            ->setChecked(true);
    }
};

} // namespace cardo
