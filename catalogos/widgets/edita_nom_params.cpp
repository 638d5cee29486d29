/*
 * Supplies the payroll parameter dialog as a table of settings for EditaTabla, plus a reglas hook
 * for what the table does not express. The hook makes the formula button, sets it beside the memo
 * with colocaJuntoAlMemo and connects its click to editaFormulaNomParam. That function works on
 * the dialog's data set, so the builder's text goes into the field NP_FORMULA and not straight
 * into the memo.
 */
#include "catalogos/widgets/edita_nom_params.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "ui/search/construye_formula.h"
#include "ui/tablas/memo_tabla.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace cardo {

namespace {

const char *const kNomParamsCaption = "Parámetros de Nómina";
const char *const kNomParamsFormulaHint = "Abrir Constructor de Fórmulas";
// The formulas of the parameters are written on the payroll's entity, for the payroll's evaluator.
constexpr int kNomParamsEntidad = 50;
constexpr int kNomParamsAyuda = 60622;

} // namespace

void colocaJuntoAlMemo(EditaTabla &dialogo, QWidget *memo, QWidget *boton)
{
    // The area can hold several form layouts. One that lacks the memo leaves renglon at -1 and is
    // passed over; when none has it, nothing is moved.
    for (QFormLayout *forma : dialogo.areaEdicion()->findChildren<QFormLayout *>()) {
        int renglon = -1;
        QFormLayout::ItemRole papel = QFormLayout::FieldRole;
        forma->getWidgetPosition(memo, &renglon, &papel);
        if (renglon < 0) {
            continue;
        }
        // takeRow removes the row but keeps its widgets, and hands over the two layout items,
        // which have to be deleted here. The label is read from its item before that, so it can go
        // back at the same row index.
        const QFormLayout::TakeRowResult quitado = forma->takeRow(renglon);
        QWidget *etiqueta = quitado.labelItem != nullptr ? quitado.labelItem->widget() : nullptr;
        delete quitado.labelItem;
        delete quitado.fieldItem;
        auto *caja = new QWidget(memo->parentWidget());
        auto *fila = new QHBoxLayout(caja);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->addWidget(memo, 1);
        fila->addWidget(boton, 0, Qt::AlignTop);
        forma->insertRow(renglon, etiqueta, caja);
        return;
    }
}

void editaFormulaNomParam(EditaTabla &dialogo)
{
    VelaClientDataSet *ds = dialogo.tabla();
    auto *memo = qobject_cast<QPlainTextEdit *>(dialogo.control(QStringLiteral("NP_FORMULA")));
    if (ds == nullptr || memo == nullptr || !ds->isActive()) {
        return;
    }
    // The edit goes through the dialog, which asks the modify right and says so when it is missing.
    if (!ds->isEditing()) {
        // doEdit may come back without having started the edit, so the state is asked again before
        // the builder opens and the field is written.
        dialogo.doEdit();
        if (!ds->isEditing()) {
            return;
        }
    }
    const QString formula = construyeFormulaSinTruncar(
        kNomParamsEntidad, memo->toPlainText(), memo->textCursor().position(), TipoEvaluador::evNomina);
    ds->field(QStringLiteral("NP_FORMULA")).setAsString(formula);
}

ConfigEdicionTabla configEdicionNomParams(DmCatalogos &dm)
{
    using T = TipoControlTabla;
    return {
        .dataSet = "cdsNomParam",
        .caption = kNomParamsCaption,
        .ayuda = kNomParamsAyuda,
        .campos =
            {{"NP_FOLIO", "Folio:", T::Numero, MascaraNumerica::mnEmpleado},
             {"NP_NOMBRE", "Nombre de Columna:", T::Texto},
             {"NP_FORMULA", "Fórmula:", T::Memo},
             {.campo = "NP_TIPO", .etiqueta = "Tipo:", .tipo = T::Lista, .lista = ListasFijas::lfTipoGlobal},
             {"NP_ACTIVO", "Activo:", T::Check},
             {"NP_DESCRIP", "Descripción:", T::Texto}},
        .alto = 330,
        .reglas =
            [&dm](EditaTabla &dialogo) {
                QWidget *memo = dialogo.control(QStringLiteral("NP_FORMULA"));
                auto *boton = new QToolButton(dialogo.areaEdicion());
                boton->setObjectName(QStringLiteral("SBCO_FORMULA"));
                boton->setText(QStringLiteral("..."));
                boton->setToolTip(QString::fromUtf8(kNomParamsFormulaHint));
                colocaJuntoAlMemo(dialogo, memo, boton);
                QObject::connect(boton, &QToolButton::clicked, &dialogo,
                                 enSlot(&dialogo, [&dialogo] { editaFormulaNomParam(dialogo); }));
                // The handler keeps dm by reference and runs when the dialog is shown, so the
                // module must outlive the dialog.
                dialogo.alMostrar = [&dm] { dm.cdsNomParamLookUp().conectar(); };
            },
        .ancho = 560};
}

} // namespace cardo
