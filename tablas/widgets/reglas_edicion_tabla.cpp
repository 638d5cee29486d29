/*
 * Ties the controls of an edit dialog to the rules of the table it edits. Each public function
 * looks up controls by field name, connects the data source's change notices and the controls' own
 * signals to small functions, and may fill two hooks of the dialog: alMostrar and antesDeEscribir.
 * Those hooks hold one function each, so a rule that builds on another has to keep the earlier one
 * and call it. Showing and enabling is kept apart from writing: fields are written when the user
 * leaves or clicks a control, or just before the save.
 */
#include "tablas/widgets/reglas_edicion_tabla.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "tablas/dm_tablas.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace cardo {

namespace {

// A null data set, an unknown field and a null value all give an empty text, so a caller that
// compares with "S" reads the three as "no".
QString reglasTexto(ClientDataSet *ds, const char *campo)
{
    const Field *f = ds == nullptr ? nullptr : ds->findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

// Gives null for a control of another class too, so callers test the result before they use it.
VelaDBKeyCombo *reglasCombo(EditaTabla &forma, const char *campo)
{
    return qobject_cast<VelaDBKeyCombo *>(forma.control(QString::fromLatin1(campo)));
}

// Shows a choice without writing it (the record is only written on leaving the type).
void reglasMuestraLinea(QComboBox *combo, int linea)
{
    // Blocks currentIndexChanged until the end of the function, so that showing a line does not
    // set off the rules connected to the combo.
    const QSignalBlocker bloqueo(combo);
    combo->setCurrentIndex(linea);
}

// Runs a function when a widget loses the focus.
class ReglasAlSalir final : public QObject
{
public:
    // The widget becomes the parent and destroys the filter with itself, which is why callers
    // create it with new and keep no pointer.
    ReglasAlSalir(QWidget *widget, std::function<void()> alSalir)
        : QObject(widget)
        , m_alSalir(std::move(alSalir))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The function runs before the widget handles the event. The event is then passed on, so
        // the widget still loses the focus as usual.
        if (event->type() == QEvent::FocusOut) {
            m_alSalir();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_alSalir;
};

// The incidence type's disability kind: 1 ("Enfermedad General") for a disability that has none,
// 0 for any other type.
void reglasEscribeIncapacidad(EditaTabla &forma)
{
    ClientDataSet *ds = forma.dataSource()->dataSet();
    VelaDBKeyCombo *tipo = reglasCombo(forma, "TB_INCIDEN");
    // Outside edit mode nothing is written: merely passing through the combo must not change the
    // row.
    if (ds == nullptr || !ds->isEditing() || tipo == nullptr) {
        return;
    }
    Field &incapa = ds->field(QStringLiteral("TB_INCAPA"));
    // The field is set only when it does not fit the type. With type 2, a null or 0 becomes 1 but
    // a 3 chosen by the user stays 3; with type 4, a 3 or a null becomes 0.
    if (tipo->valor() == 2) {
        if (incapa.isNull() || incapa.asInteger() == 0) {
            incapa.setAsInteger(1);
        }
    } else if (incapa.isNull() || incapa.asInteger() != 0) {
        incapa.setAsInteger(0);
    }
}

// Brings TB_INCAPA and TB_PERMISO in line with the type shown in the combo, not the one in the
// record, so it also works while a choice is still unwritten. It touches only the controls;
// reglasEscribeIncapacidad stores the matching value.
void reglasSincronizaIncidencia(EditaTabla &forma)
{
    VelaDBKeyCombo *tipo = reglasCombo(forma, "TB_INCIDEN");
    VelaDBKeyCombo *incapa = reglasCombo(forma, "TB_INCAPA");
    if (tipo == nullptr || incapa == nullptr) {
        return;
    }
    const int valor = tipo->valor();
    if (valor == 2) {
        forma.habilitaCampo(QStringLiteral("TB_INCAPA"), true);
        // Both -1 (no line) and 0 count as no kind chosen; a later line is the user's choice and
        // is kept.
        if (incapa->currentIndex() <= 0) {
            reglasMuestraLinea(incapa, 1);
        }
    } else {
        reglasMuestraLinea(incapa, 0);
        forma.habilitaCampo(QStringLiteral("TB_INCAPA"), false);
    }
    forma.habilitaCampo(QStringLiteral("TB_PERMISO"), valor == 4);
}

// The position is the month number less one, which the date combos rely on: "Marzo" is at 2 and is
// month 3.
const char *const kReglasMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                    "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

} // namespace

void reglasCodigoSistema(EditaTabla &forma)
{
    // Holds the dialog by reference. The connection below has the dialog as its context, so Qt
    // drops it when the dialog is destroyed and the function cannot run afterwards.
    const auto aplica = [&forma] {
        const bool sistema = reglasTexto(forma.dataSource()->dataSet(), "TB_SISTEMA") == QLatin1String("S");
        forma.habilitaCampo(QStringLiteral("TB_CODIGO"), !sistema);
    };
    QObject::connect(forma.dataSource(), &DataSource::dataChanged, &forma, aplica);
    forma.alMostrar = aplica;
}

void reglasIncidencias(EditaTabla &forma)
{
    reglasCodigoSistema(forma);
    // The hook just set by reglasCodigoSistema is copied before it is replaced. Without the copy
    // the code rule would no longer run when the dialog is shown.
    const auto codigo = forma.alMostrar;
    forma.alMostrar = [&forma, codigo] {
        codigo();
        reglasSincronizaIncidencia(forma);
    };
    // Only in browse state do the controls follow the record here; during an edit the signals of
    // the type combo do this work.
    QObject::connect(forma.dataSource(), &DataSource::dataChanged, &forma, [&forma](const Field *) {
        const ClientDataSet *ds = forma.dataSource()->dataSet();
        if (ds != nullptr && ds->state() == DataSetState::Browse) {
            reglasSincronizaIncidencia(forma);
        }
    });
    if (VelaDBKeyCombo *tipo = reglasCombo(forma, "TB_INCIDEN")) {
        // Also after the choice has put the row in edit mode, which shows the row again.
        QObject::connect(tipo, &QComboBox::currentIndexChanged, &forma,
                         [&forma] { reglasSincronizaIncidencia(forma); });
        QObject::connect(tipo, &QComboBox::activated, &forma,
                         [&forma] { reglasSincronizaIncidencia(forma); });
        new ReglasAlSalir(tipo, [&forma] { reglasEscribeIncapacidad(forma); });
    }
    // Repeats the write for a save that comes while the type combo still has the focus. It returns
    // true on every path, so this rule does not hold up a save.
    forma.antesDeEscribir = [&forma] {
        reglasEscribeIncapacidad(forma);
        return true;
    };
}

void reglasMotTool(EditaTabla &forma)
{
    const auto aplica = [&forma] {
        const VelaDBKeyCombo *tipo = reglasCombo(forma, "TB_TIPO");
        forma.habilitaCampo(QStringLiteral("TB_PRESTA"), tipo != nullptr && tipo->currentIndex() != 0);
    };
    // Notices that name a single field are skipped; a new choice of type arrives through the
    // combo's own signals below.
    QObject::connect(forma.dataSource(), &DataSource::dataChanged, &forma, [aplica](const Field *field) {
        if (field == nullptr) {
            aplica();
        }
    });
    if (VelaDBKeyCombo *tipo = reglasCombo(forma, "TB_TIPO")) {
        QObject::connect(tipo, &QComboBox::currentIndexChanged, &forma, aplica);
        QObject::connect(tipo, &QComboBox::activated, &forma, aplica);
    }
    forma.alMostrar = aplica;
}

void reglasMunicipios(EditaTabla &forma, DmTablas &dm)
{
    auto *estado = qobject_cast<VelaDBKeyLookup *>(forma.control(QStringLiteral("TB_ENTIDAD")));
    if (estado == nullptr) {
        return;
    }
    // The data module is held by reference and must outlive the dialog. The table is moved only if
    // it is already open; typing a state does not open it.
    QObject::connect(estado, &VelaKeyLookup::validKey, &forma, [estado, &dm] {
        VelaLookupDataSet *estados = dm.lookup(QStringLiteral("cdsEstado"));
        if (estados != nullptr && estados->isActive()) {
            estados->locate(QStringLiteral("TB_CODIGO"), estado->llave());
        }
    });
}

// Needs a page "Parámetros" laid out as a form, and puts the range group at its top. The combos
// are not bound to fields: fechasACombos fills them from the record and antesDeEscribir turns them
// back into dates.
void reglasTipoAhorro(EditaTabla &forma, DmTablas &dm)
{
    QWidget *parametros = forma.pagina(QStringLiteral("Parámetros"));
    auto *forma2 = qobject_cast<QFormLayout *>(parametros->layout());
    auto *rango = new QGroupBox(
        QString::fromUtf8("      Validar Rango en que se Permite Agregar un Préstamo  "), parametros);
    rango->setObjectName(QStringLiteral("TB_VAL_RAN"));
    rango->setCheckable(true);
    auto *grid = new QGridLayout(rango);
    QComboBox *combos[4];
    const char *const nombres[] = {"DiaInicio", "MesInicio", "DiaFin", "MesFin"};
    for (int i = 0; i < 4; ++i) {
        combos[i] = new QComboBox(rango);
        combos[i]->setObjectName(QString::fromLatin1(nombres[i]));
        if (i % 2 == 0) {
            for (int d = 1; d <= 31; ++d) {
                combos[i]->addItem(QString::number(d));
            }
        } else {
            for (const char *m : kReglasMeses) {
                combos[i]->addItem(QString::fromLatin1(m));
            }
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("Inicia:"), rango), 0, 0);
    grid->addWidget(combos[0], 0, 1);
    grid->addWidget(combos[1], 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Termina:"), rango), 1, 0);
    grid->addWidget(combos[2], 1, 1);
    grid->addWidget(combos[3], 1, 2);
    grid->setColumnStretch(2, 1);
    forma2->insertRow(0, rango);

    // The array of pointers is captured by copy, since the local one is gone by the time the
    // function runs.
    const auto fechasACombos = [&forma, rango, combos] {
        ClientDataSet *ds = forma.dataSource()->dataSet();
        // Entering edit mode is no record change: the combos keep what the user chose.
        if (ds == nullptr || !ds->isActive() || ds->isEmpty() || ds->state() == DataSetState::Edit) {
            return;
        }
        const QSignalBlocker bloqueo(rango);
        rango->setChecked(reglasTexto(ds, "TB_VAL_RAN") == QLatin1String("S"));
        const char *const campos[] = {"TB_FEC_INI", "TB_FEC_FIN"};
        for (int i = 0; i < 2; ++i) {
            // An empty date is day 0, 30 December 1899.
            const QDate fecha = ds->field(QString::fromLatin1(campos[i])).asDateTime().toQDate();
            reglasMuestraLinea(combos[2 * i], fecha.day() - 1);
            reglasMuestraLinea(combos[2 * i + 1], fecha.month() - 1);
        }
    };
    QObject::connect(forma.dataSource(), &DataSource::dataChanged, &forma,
                     [fechasACombos](const Field *field) {
                         if (field == nullptr) {
                             fechasACombos();
                         }
                     });
    forma.alMostrar = fechasACombos;
    // Opens the row for editing if it is not open yet and returns its data set, or null when there
    // is no active one.
    const auto editaRenglon = [&forma]() -> ClientDataSet * {
        ClientDataSet *ds = forma.dataSource()->dataSet();
        if (ds == nullptr || !ds->isActive()) {
            return nullptr;
        }
        if (!ds->isEditing()) {
            ds->edit();
        }
        return ds;
    };
    // Qt sends clicked for the user's action and not for setChecked, so showing a record does not
    // start an edit.
    QObject::connect(rango, &QGroupBox::clicked, &forma, [editaRenglon](bool checked) {
        if (ClientDataSet *ds = editaRenglon()) {
            ds->field(QStringLiteral("TB_VAL_RAN"))
                .setAsString(checked ? QStringLiteral("S") : QStringLiteral("N"));
        }
    });
    for (QComboBox *combo : combos) {
        // A choice only opens the edit, which makes the dates part of the next save; their fields
        // stay as they were until then.
        QObject::connect(combo, &QComboBox::activated, &forma, [editaRenglon] { editaRenglon(); });
    }
    forma.antesDeEscribir = [&forma, &dm, combos] {
        ClientDataSet *ds = forma.dataSource()->dataSet();
        if (ds == nullptr || !ds->isEditing()) {
            return true;
        }
        // The context's date is preferred when it supplies one; the clock of this computer is the
        // fallback.
        const QDate hoy = dm.contexto().hoy ? dm.contexto().hoy().toQDate() : QDate::currentDate();
        QDate inicio(hoy.year(), 1, 1);
        // With the range switched off, both fields are stored as 1 January of the current year.
        QDate fin = inicio;
        if (reglasTexto(ds, "TB_VAL_RAN") == QLatin1String("S")) {
            inicio = QDate(hoy.year(), combos[1]->currentIndex() + 1, combos[0]->currentIndex() + 1);
            fin = QDate(hoy.year(), combos[3]->currentIndex() + 1, combos[2]->currentIndex() + 1);
            // Days and months are chosen separately, so 31 April, or 29 February in a common year,
            // can be picked. Returning false here leaves both date fields untouched.
            if (!inicio.isValid() || !fin.isValid()) {
                dsDialogoError(QStringLiteral("Tipos de Ahorros"), QString::fromUtf8("  Fecha Inválida  "));
                return false;
            }
        }
        ds->field(QStringLiteral("TB_FEC_INI")).setAsDateTime(DateTime::fromQDate(inicio));
        ds->field(QStringLiteral("TB_FEC_FIN")).setAsDateTime(DateTime::fromQDate(fin));
        return true;
    };
}

} // namespace cardo
