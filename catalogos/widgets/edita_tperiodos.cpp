/*
 * Builds the edit dialog of cdsTPeriodos from a declarative description and makes the catalogs
 * module open it. config lists the fields, pages and callbacks, crea turns that into an
 * EditaTabla, and tperiodosReglas adds what the description cannot say: builder buttons, sizes and
 * the rule of the fixed days. One dialog is kept in a static pointer: the first opening creates
 * it, later ones show it again, and liberaEdicionPeriodos destroys it. instalaEdicionPeriodos has
 * to run first, as it puts the opener into dm.
 */
#include "catalogos/widgets/edita_tperiodos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/periodos.h"
#include "foundation/field.h"
#include "foundation/tipo_entidad.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/search/construye_formula.h"
#include "ui/tablas/memo_tabla.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>

namespace cardo {

namespace {

const QString kTPeriodosHint = QString::fromUtf8("Tipo de Nómina Activo");
const QString kTPeriodosFormula = QString::fromUtf8("Constructor de Fórmulas");

// The pointer shared by the opener, edicionTPeriodos and liberaEdicionPeriodos. Being a QPointer
// it turns null when the dialog is destroyed elsewhere, so the next opening makes a new one
// instead of using a dead form.
QPointer<EditaTabla> &tperiodosForma()
{
    static QPointer<EditaTabla> forma;
    return forma;
}

// The builder button beside a formula's memo, in the memo's row of its form.
void tperiodosBotonFormula(EditaTabla &d, const char *campo)
{
    // A field without a control, with one that is not a memo, or whose parent is not laid out as a
    // form stays without a button.
    auto *memo = qobject_cast<MemoTabla *>(d.control(QString::fromLatin1(campo)));
    auto *forma = memo == nullptr ? nullptr : qobject_cast<QFormLayout *>(memo->parentWidget()->layout());
    if (forma == nullptr) {
        return;
    }
    // The row has to be asked while the memo is still in the layout; once removed it has no
    // position to give back.
    int renglon = -1;
    QFormLayout::ItemRole papel = QFormLayout::FieldRole;
    forma->getWidgetPosition(memo, &renglon, &papel);
    if (renglon < 0) {
        return;
    }
    auto *caja = new QWidget(memo->parentWidget());
    caja->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(4);
    // Taking the memo out leaves its row and label in place, so the box with memo and button can
    // go back into the same field cell below.
    forma->removeWidget(memo);
    memo->setParent(caja);
    fila->addWidget(memo, 1, Qt::AlignTop);
    auto *boton = new QToolButton(caja);
    boton->setObjectName(QStringLiteral("bt") + QString::fromLatin1(campo));
    boton->setText(QStringLiteral("..."));
    boton->setToolTip(kTPeriodosFormula);
    fila->addWidget(boton, 0, Qt::AlignTop);
    forma->setWidget(renglon, QFormLayout::FieldRole, caja);
    const QString nombre = QString::fromLatin1(campo);
    // The dialog is the context of the connection, so the lambda cannot run after the dialog it
    // refers to is gone.
    QObject::connect(boton, &QToolButton::clicked, &d, [&d, memo, nombre] {
        atrapaError(d.windowTitle(), [&] {
            ClientDataSet *ds = d.tabla();
            if (ds == nullptr || !ds->isActive()) {
                return;
            }
            // doEdit may leave the data set out of edit state; the state is checked again so that
            // the builder does not open on a formula that could not be stored.
            if (!d.editando()) {
                d.doEdit();
                if (!ds->isEditing()) {
                    return;
                }
            }
            // The builder starts from the text held by the field and the memo's cursor position;
            // its result goes to the field, not to the memo.
            const QString formula =
                construyeFormulaSinTruncar(int(entidad::kNominas), ds->field(nombre).asString(),
                                           memo->textCursor().position(), TipoEvaluador::evNomina);
            ds->field(nombre).setAsString(formula);
        });
    });
}

// Fixed base days are typed only while the kind of base days is "Días fijos".
void tperiodosReglaDias(EditaTabla &d)
{
    // Without an open data set or without the field TP_DIAS_BT the fixed days are disabled.
    // Otherwise the value decides: 0 enables TP_DIAS_7, 1 or higher disables it.
    ClientDataSet *ds = d.tabla();
    const bool fijos = ds != nullptr && ds->isActive() &&
                       ds->findField(QStringLiteral("TP_DIAS_BT")) != nullptr &&
                       ds->field(QStringLiteral("TP_DIAS_BT")).asInteger() == 0;
    d.habilitaCampo(QStringLiteral("TP_DIAS_7"), fijos);
}

// Passed to the dialog as its reglas. Each control is looked up by field name and passed over when
// there is none, so a field taken out of config does not break the rest.
void tperiodosReglas(EditaTabla &d)
{
    if (QWidget *nombre = d.control(QStringLiteral("TP_NOMBRE"))) {
        d.setFirstControl(nombre);
    }
    if (QWidget *clas = d.control(QStringLiteral("TP_CLAS"))) {
        clas->setToolTip(kTPeriodosHint);
    }
    for (const char *campo : {"TP_TIPO", "TP_DIAS", "TP_HORAS", "TP_DIAS_7"}) {
        if (QWidget *numero = d.control(QString::fromLatin1(campo))) {
            numero->setMaximumWidth(110);
        }
    }
    for (const char *campo : EditaTPeriodos::kFormulas) {
        if (QWidget *memo = d.control(QString::fromLatin1(campo))) {
            // This compares pointers, not text, which works because campo is taken from kFormulas
            // itself: TP_DIAS_EV gets 96 pixels and the five totals 56. The same name written as a
            // literal here might not match.
            memo->setFixedHeight(campo == EditaTPeriodos::kFormulas[0] ? 96 : 56);
        }
        tperiodosBotonFormula(d, campo);
    }
    // A null field is handled like a change of TP_DIAS_BT, as it does not tell which field
    // changed; changes of other named fields cannot alter the rule and are ignored.
    QObject::connect(d.dataSource(), &DataSource::dataChanged, &d, [&d](const Field *campo) {
        if (campo == nullptr || campo->fieldName() == QLatin1String("TP_DIAS_BT")) {
            tperiodosReglaDias(d);
        }
    });
    // Opening the data set or starting an edit may change the outcome without a change of
    // TP_DIAS_BT, so the state is followed too.
    QObject::connect(d.dataSource(), &DataSource::stateChanged, &d, [&d] { tperiodosReglaDias(d); });
    // The same dialog is shown again and again, so each showing applies the rule to the current
    // record and goes back to the first page instead of the one left open last time.
    d.alMostrar = [&d] {
        tperiodosReglaDias(d);
        if (QWidget *generales = d.pagina(QStringLiteral("Generales"))) {
            d.paginas()->setCurrentWidget(generales);
        }
    };
}

} // namespace

// The order counts: the first entry is the one tperiodosReglas makes taller. Each name must also
// be a memo field of config to get its button.
const char *const EditaTPeriodos::kFormulas[6] = {"TP_DIAS_EV", "TP_TOT_EV1", "TP_TOT_EV2",
                                                  "TP_TOT_EV3", "TP_TOT_EV4", "TP_TOT_EV5"};

// confidencialidad is taken by value so that its field name can be set here without changing the
// caller's copy. The callbacks hold dm by reference, so dm must outlive the dialog.
ConfigEdicionTabla EditaTPeriodos::config(DmCatalogos &dm, FuenteConfidencialidad confidencialidad)
{
    using T = TipoControlTabla;
    // These texts tie each field to its page and group. The page names are used again in the list
    // of pages, and alMostrar looks up "Generales" by the same text, so a change has to be made in
    // both places.
    const char *const generales = "Generales";
    const char *const formulas = "Fórmulas";
    const char *const totales = " Fórmulas de Totales de Asistencia: ";
    confidencialidad.campo = QStringLiteral("TP_NIVEL0");
    return {
        .tabla = 33,
        .dataSet = "cdsTPeriodos",
        .caption = "Tipos de Periodo",
        .derecho = kDerecho,
        .ayuda = kAyuda,
        .campos =
            {{"TP_TIPO", "Código:", T::SoloLectura, MascaraNumerica::mnDias},
             {"TP_NOMBRE", "Nombre:", T::Texto},
             {"TP_DESCRIP", "Descripción:", T::Texto},
             {.campo = "TP_CLAS",
              .etiqueta = "Clasificación:",
              .tipo = T::Lista,
              .lista = ListasFijas::lfClasifiPeriodoConfidencial},
             {.campo = "TP_DIAS",
              .etiqueta = "Días sin 7o.:",
              .tipo = T::Numero,
              .mascara = MascaraNumerica::mnDias,
              .pagina = generales},
             {.campo = "TP_HORAS",
              .etiqueta = "Horas:",
              .tipo = T::Numero,
              .mascara = MascaraNumerica::mnHoras,
              .pagina = generales},
             {.campo = "TP_DIAS_BT",
              .etiqueta = "Tipo:",
              .tipo = T::Lista,
              .lista = ListasFijas::lfTipoDiasBase,
              .pagina = generales,
              .grupo = "Días base:"},
             {.campo = "TP_DIAS_7",
              .etiqueta = "Días fijos:",
              .tipo = T::Numero,
              .mascara = MascaraNumerica::mnDiasFraccion,
              .pagina = generales,
              .grupo = "Días base:"},
             {.campo = "TP_HORASJO",
              .etiqueta = "Sumar jornadas de horarios:",
              .tipo = T::Check,
              .pagina = generales},
             {.campo = "TP_DIAS_EV", .etiqueta = "Días ordinarios:", .tipo = T::Memo, .pagina = generales},
             {.campo = "TP_TOT_EV1",
              .etiqueta = "Total 1:",
              .tipo = T::Memo,
              .pagina = formulas,
              .grupo = totales},
             {.campo = "TP_TOT_EV2",
              .etiqueta = "Total 2:",
              .tipo = T::Memo,
              .pagina = formulas,
              .grupo = totales},
             {.campo = "TP_TOT_EV3",
              .etiqueta = "Total 3:",
              .tipo = T::Memo,
              .pagina = formulas,
              .grupo = totales},
             {.campo = "TP_TOT_EV4",
              .etiqueta = "Total 4:",
              .tipo = T::Memo,
              .pagina = formulas,
              .grupo = totales},
             {.campo = "TP_TOT_EV5",
              .etiqueta = "Total 5:",
              .tipo = T::Memo,
              .pagina = formulas,
              .grupo = totales}},
        .alto = 500,
        .confidencialidad = ConfidencialidadTabla::Pagina,
        .reglas = &tperiodosReglas,
        .paginas = {generales, "Confidencialidad", formulas},
        .ancho = 540,
        .fuente = [&dm](const QString &nombre) { return dm.dataSet(nombre); },
        .lookups = [&dm](const QString &nombre) { return dm.lookup(nombre); },
        .fuenteConfidencialidad = std::move(confidencialidad)};
}

// With a null parent nobody but the caller's side destroys the dialog; the opener below relies on
// its static pointer and liberaEdicionPeriodos for that.
EditaTabla *EditaTPeriodos::crea(DmCatalogos &dm, FuenteConfidencialidad confidencialidad, QWidget *parent)
{
    auto *forma = new EditaTabla(config(dm, std::move(confidencialidad)), parent);
    forma->setObjectName(QStringLiteral("EditTPeriodos"));
    return forma;
}

void instalaEdicionPeriodos(DmCatalogos &dm, FuenteConfidencialidad confidencialidad)
{
    const QString tipos = QStringLiteral("cdsTPeriodos");
    // The opener in place is copied into previo before the new one replaces it, which forms a
    // chain: a name other than cdsTPeriodos goes on to previo, or is ignored when there was none.
    dm.abreEdicion = [&dm, previo = dm.abreEdicion, confidencialidad, tipos](const QString &dataSet) {
        if (dataSet != tipos) {
            if (previo) {
                previo(dataSet);
            }
            return;
        }
        QPointer<EditaTabla> &forma = tperiodosForma();
        // Only the first opening builds and registers the form. The confidentiality source is
        // copied into it then, so later openings keep that copy.
        if (forma.isNull()) {
            forma = EditaTPeriodos::crea(dm, confidencialidad);
            registraFormaDeAplicacion(forma.data());
        }
        ejecutaModal(*forma);
    };
    // The periods' logic shows its messages through these two callbacks, which keeps the dialogs
    // on the widgets' side.
    EstadoPeriodos &e = PeriodosCatalogos::estado(dm);
    e.informacion = [](const QString &caption, const QString &mensaje) {
        dialogoInformacion(caption, mensaje, 0);
    };
    e.advertencia = [](const QString &caption, const QString &mensaje) {
        dialogoAdvertencia(caption, mensaje, 0, MsgDlgBtn::mbOK);
    };
}

EditaTabla *edicionTPeriodos()
{
    return tperiodosForma().data();
}

// The static pointer does not own the dialog, so this call is what destroys it. Calling it with no
// dialog made does nothing, and a later opening builds a new one.
void liberaEdicionPeriodos()
{
    delete tperiodosForma().data();
    tperiodosForma() = nullptr;
}

} // namespace cardo
