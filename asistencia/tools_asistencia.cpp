/*
 * Turns typed punch times into four-digit text, checks and displays them, and works out a
 * schedule's punctual entry or exit. Times are kept as hhmm and may pass 2400 to mean the day
 * after the card's. Bad input is reported in two ways: the validators throw ValidationError, while
 * checadaPuntualHorario returns false with the message in its output.
 */
#include "asistencia/tools_asistencia.h"

#include "foundation/client_data_set.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"

namespace cardo {

bool esTipoAutorizacion(int tipo)
{
    return tipo >= 5 && tipo <= 10;
}

QString normalizaChecada(const QString &texto)
{
    return normalizaHora(texto.trimmed());
}

QString validaChecada(const QString &texto)
{
    QString hora = normalizaChecada(texto);
    // Keeps the normalised text for the message, apart from the variable handed to horaValida.
    const QString mostrada = hora;
    // The limit is exclusive: 4759 passes and 4800 does not.
    if (!horaValida(hora, QStringLiteral("48"))) {
        throw ValidationError(
            QStringLiteral("Hora \"%1:%2\" Inválida").arg(mostrada.left(2), mostrada.mid(2, 2)));
    }
    return hora;
}

QString textoHoraAjustada(const QString &hora)
{
    if (hora.isEmpty() || hora == QStringLiteral("----")) {
        return hora;
    }
    bool ok = false;
    int valor = hora.trimmed().toInt(&ok);
    if (!ok) {
        return hora;
    }
    // One day is taken off, once: 2530 gives 130, padded to 0130 and shown as 01:30. That is
    // enough for valid times, which end at 4759.
    if (valor >= 2400) {
        valor -= 2400;
    }
    // Without the padding 815 would split as 81:5.
    const QString cuatro = QStringLiteral("%1").arg(valor, 4, 10, QLatin1Char('0'));
    return cuatro.left(2) + QLatin1Char(':') + cuatro.mid(2);
}

QString checadaConDosPuntos(const QString &hora)
{
    return mascaraHora(normalizaChecada(hora));
}

bool checadaPuntualHorario(ClientDataSet &horarios, const QString &horario, int tipo, QString &checada)
{
    const QString codigo = horario.trimmed();
    // Comes before the check of tipo, so with an empty code any kind other than 0 gets the exit
    // wording.
    if (codigo.isEmpty()) {
        checada = QStringLiteral("Debe seleccionar horario para capturar %1 puntual.")
                      .arg(tipo == 0 ? QStringLiteral("entrada") : QStringLiteral("salida"));
        return false;
    }
    // A closed catalogue is never searched and gives the same message as an unknown code. A
    // successful locate leaves horarios on the row found, which the reads below rely on.
    if (!horarios.isActive() || !horarios.locate(QStringLiteral("HO_CODIGO"), OleVariant(codigo))) {
        checada = QStringLiteral("No existe el horario seleccionado");
        return false;
    }
    const int tipoHorario = horarios.field(QStringLiteral("HO_TIPO")).asInteger();
    const QString entrada = horarios.field(QStringLiteral("HO_INTIME")).asString();
    switch (tipo) {
    case 0:
        checada = horaSiguienteDia(tipoHorario, entrada);
        return true;
    case 1:
        // The exit is compared with the entry: 0600 after 2200 becomes 3000, while 0900 after 0100
        // stays.
        checada = horaSiguienteDiaSiMenor(tipoHorario, entrada,
                                          horarios.field(QStringLiteral("HO_OUTTIME")).asString());
        return true;
    default:
        checada = QStringLiteral("Tipo de checada inválido");
        return false;
    }
}

void validaLookup(const QString &valor, const QString &filtro, VelaLookupDataSet &lookup)
{
    const QString codigo = valor.trimmed();
    if (codigo.isEmpty()) {
        return;
    }
    QString descripcion;
    bool activo = true;
    bool confidencial = false;
    if (!lookup.lookupKey(codigo, filtro, descripcion, activo, confidencial)) {
        throw ValidationError(
            QStringLiteral("No Existe el Código: %1 en %2").arg(codigo, lookup.lookupName()));
    }
    // Checked after the lookup succeeds, so an unknown code is reported as missing and not as
    // inactive.
    if (!activo) {
        throw ValidationError(
            QStringLiteral("No está Activo el Código: %1 en %2").arg(codigo, lookup.lookupName()));
    }
}

} // namespace cardo
