/*
 * Installs the behaviour of the dataset that dm.cdsTiposPension() returns and builds the texts its
 * calculated fields show. Rows arrive as one packet from the server client, new rows get their
 * flags and user, and tiposPensionRevisa runs before a post. The send hook then posts, writes and
 * shows a reminder. The flags are the texts "S" and "N", which tiposPensionSi reads for the checks
 * and the display texts alike. The hooks hold dm by reference, so dm must outlive them.
 */
#include "catalogos/tipos_pension.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "catalogos/periodos.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QStringList>

namespace cardo {

namespace {

const QString kTiposPensionCaption = QString::fromUtf8("Tipo de Pensión");
const QString kTiposPensionRecuerda = QString::fromUtf8(
    "Recuerde revisar configuración de conceptos de descuento en la Nómina\npara incluir este cambio");

// Only an exact "S" counts as set; "N", "s" or an empty text does not. The cast is there to call
// field() from a const row, which is only read.
bool tiposPensionSi(const ClientDataSet &d, const char *campo)
{
    return const_cast<ClientDataSet &>(d).field(QString::fromLatin1(campo)).asString() == QLatin1String("S");
}

// The first check that fails throws, so one message appears at a time, with the focus already
// moved to the field concerned.
void tiposPensionRevisa(ClientDataSet &d)
{
    const QString codigo = QStringLiteral("TP_CODIGO");
    // This block moves the focus but throws nothing: judging the code is left to validaCodigo, so
    // the focus has to move before that call.
    if (d.field(codigo).asString().trimmed().isEmpty()) {
        d.field(codigo).focusControl();
    }
    DmCatalogos::validaCodigo(d, codigo);
    if (d.field(QStringLiteral("TP_NOMBRE")).asString().trimmed().isEmpty()) {
        d.field(QStringLiteral("TP_NOMBRE")).focusControl();
        throw DataSetError(QStringLiteral("El Nombre No Puede Quedar Vacío"));
    }
    // One source of payment is enough: an empty TP_CO_PENS passes when TP_PERCEP or TP_PRESTA is
    // "S". A list of blanks counts as empty.
    if (d.field(QStringLiteral("TP_CO_PENS")).asString().trimmed().isEmpty() &&
        !tiposPensionSi(d, "TP_PERCEP") && !tiposPensionSi(d, "TP_PRESTA")) {
        d.field(QStringLiteral("TP_CO_PENS")).focusControl();
        throw DataSetError(QString::fromUtf8("Seleccionar al menos un Concepto de Pago de Pensión"));
    }
    // onNewRecord sets these three flags to "N", so a new row is refused here until one of them is
    // chosen.
    if (!tiposPensionSi(d, "TP_APL_NOR") && !tiposPensionSi(d, "TP_APL_LIQ") &&
        !tiposPensionSi(d, "TP_APL_IND")) {
        d.field(QStringLiteral("TP_APL_NOR")).focusControl();
        throw DataSetError(QString::fromUtf8("Seleccionar que Clasificación de Nómina se Aplicará"));
    }
}

} // namespace

QString TiposPensionCatalogos::textoNominas(const ClientDataSet &d)
{
    // The order of the pairs fixes the order of the text: TP_APL_NOR and TP_APL_IND set give
    // "Normal - Indemnización".
    QStringList partes;
    for (const auto &[campo, texto] :
         {std::pair{"TP_APL_NOR", "Normal"}, std::pair{"TP_APL_LIQ", "Liquidación"},
          std::pair{"TP_APL_IND", "Indemnización"}}) {
        if (tiposPensionSi(d, campo)) {
            partes.append(QString::fromUtf8(texto));
        }
    }
    return partes.join(QStringLiteral(" - "));
}

QString TiposPensionCatalogos::textoBasePago(const ClientDataSet &d)
{
    QStringList partes;
    if (tiposPensionSi(d, "TP_PERCEP")) {
        partes.append(QStringLiteral("TOT_PER()"));
    }
    if (tiposPensionSi(d, "TP_PRESTA")) {
        partes.append(QStringLiteral("TOT_PRESTA()"));
    }
    // The list goes last and as stored: both flags set and a list "12" give
    // "TOT_PER()+TOT_PRESTA()+12".
    const QString conceptos = const_cast<ClientDataSet &>(d).field(QStringLiteral("TP_CO_PENS")).asString();
    if (!conceptos.isEmpty()) {
        partes.append(conceptos);
    }
    return partes.join(u'+');
}

QStringList TiposPensionCatalogos::numerosDeLista(const QStringList &items)
{
    QStringList numeros;
    for (const QString &item : items) {
        // "12: Bono" gives "12", and an item with no ":" gives its whole trimmed text. ": Bono"
        // gives an empty text and is skipped.
        const QString numero = item.section(u':', 0, 0).trimmed();
        if (!numero.isEmpty()) {
            numeros.append(numero);
        }
    }
    return numeros;
}

// The alimony pension types: their defaults, the display texts of the payroll kinds and of the
// payment base, the checks before post and the write with its reminder.
void instalaTiposPension(DmCatalogos &dm)
{
    VelaLookupDataSet &t = dm.cdsTiposPension();
    t.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getTiposPension(dm.empresa()).toByteArray());
        d.setIndexFieldNames(QStringLiteral("TP_CODIGO"));
    };
    t.alCrearCampos = [&dm](VelaClientDataSet &d) {
        Field &nominas = d.createCalculated(QStringLiteral("TP_APL_NOM"), FieldType::String, 250);
        // The handler reads the current row of d each time the text is asked for, so it follows
        // changes in the flags. The text for editing, as opposed to display, is empty.
        nominas.events().onGetText = [&d](const Field &, bool displayText) {
            return displayText ? TiposPensionCatalogos::textoNominas(d) : QString();
        };
        Field &base = d.createCalculated(QStringLiteral("TP_CO_PENS_TXT"), FieldType::String, 250);
        base.events().onGetText = [&d](const Field &, bool) {
            return TiposPensionCatalogos::textoBasePago(d);
        };
        Field &usuario = d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 50);
        usuario.events().onGetText = [&dm, &d](const Field &, bool) {
            const SesionPeriodos &s = PeriodosCatalogos::estado(dm).sesion;
            const int numero = d.field(QStringLiteral("US_CODIGO")).asInteger();
            // The name needs both the session's callback and a positive number. The 0 that
            // onNewRecord stores when there is no user callback therefore shows as empty.
            return s.nombreUsuario && numero > 0 ? s.nombreUsuario(numero) : QString();
        };
    };
    t.events().onNewRecord = [&dm](ClientDataSet &d) {
        for (const char *campo :
             {"TP_APL_NOR", "TP_APL_LIQ", "TP_APL_IND", "TP_PERCEP", "TP_PRESTA", "TP_DESC_N"}) {
            d.field(QString::fromLatin1(campo)).setAsString(QStringLiteral("N"));
        }
        const SesionPeriodos &s = PeriodosCatalogos::estado(dm).sesion;
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(s.usuario ? s.usuario() : 0);
    };
    t.events().beforePost = &tiposPensionRevisa;
    t.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        // Posting comes first so that changeCount is read with the open edit already posted. With
        // no changes there is neither a write nor a reminder, and a write that returns false gives
        // no reminder either.
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        if (dm.grabaCatalogo(d)) {
            dsDialogoAdvertencia(kTiposPensionCaption, kTiposPensionRecuerda);
        }
    };
}

} // namespace cardo
