#include "reportes/formatea_valor.h"

#include "foundation/currency.h"
#include "foundation/date_format.h"
#include "foundation/edit_mask.h"
#include "foundation/number_format.h"
#include "foundation/sql_filter.h"

#include <QDate>

namespace cardo {

// The date of a text that starts "yyyy-MM-dd", as the database gives dates: read by hand, which is
// what the general reading below gives for it, at a small part of its cost. False: another text.
static bool fvFechaIso(const QString &t, DateTime &fecha)
{
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-') {
        return false;
    }
    int partes[3] = {0, 0, 0};
    const int desde[3] = {0, 5, 8};
    const int largo[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = desde[p]; i < desde[p] + largo[p]; ++i) {
            if (t[i] < u'0' || t[i] > u'9') {
                return false;
            }
            partes[p] = partes[p] * 10 + (t[i].unicode() - u'0');
        }
    }
    QDate dia(partes[0], partes[1], partes[2]);
    if (dia.isValid() && dia.year() < 100) {
        dia = dia.addYears(dia.year() < 50 ? 2000 : 1900);
    }
    fecha = dia.isValid() ? DateTime::fromQDate(dia) : DateTime();
    return true;
}

static DateTime fvFechaDeTexto(const QString &valor)
{
    const QString t = valor.trimmed();
    if (t.isEmpty()) {
        return {};
    }
    DateTime iso;
    if (fvFechaIso(t, iso)) {
        return iso;
    }
    for (const char *formato : {"d/M/yyyy", "d/M/yy", "yyyy-MM-dd"}) {
        QDate fecha = QDate::fromString(t.left(10), QString::fromLatin1(formato));
        if (!fecha.isValid()) {
            fecha = QDate::fromString(t, QString::fromLatin1(formato));
        }
        if (fecha.isValid()) {
            if (fecha.year() < 100) {
                fecha = fecha.addYears(fecha.year() < 50 ? 2000 : 1900);
            }
            return DateTime::fromQDate(fecha);
        }
    }
    return {};
}

QString formateaFechaReporte(DateTime fecha, const QString &mascara)
{
    if (fecha.isEmpty()) {
        return {};
    }
    return formatDateTime(mascara, fecha);
}

QString formateaValorCampo(const QString &valor, const QString &mascara, TipoGlobal tipo, bool comillas)
{
    const QString mask = mascara.isEmpty() ? getMascaraDefault(tipo) : mascara;
    switch (tipo) {
    case TipoGlobal::tgFloat: {
        bool ok = false;
        const double numero = valor.trimmed().toDouble(&ok);
        return formatFloat(mask, ok ? numero : 0.0);
    }
    case TipoGlobal::tgNumero: {
        bool ok = false;
        const qint64 numero = valor.trimmed().toLongLong(&ok);
        return formatCurr(mask, Currency::fromInt(ok ? numero : 0));
    }
    case TipoGlobal::tgFecha: {
        const QString texto = formateaFechaReporte(fvFechaDeTexto(valor), mask);
        return comillas ? agregaApostrofes(texto) : texto;
    }
    default: {
        const QString texto = mask.isEmpty() ? valor : formatMaskText(mask, valor);
        return comillas ? agregaApostrofes(texto) : texto;
    }
    }
}

QString getMascaraDefault(TipoGlobal tipo)
{
    switch (tipo) {
    case TipoGlobal::tgFloat:
        return QStringLiteral("#,0.00;-#,0.00");
    case TipoGlobal::tgNumero:
        return QStringLiteral("#0;-#0");
    case TipoGlobal::tgFecha:
        return QStringLiteral("dd/mmm/yy");
    default:
        return {};
    }
}

QStringList llenaListaMascaras(TipoGlobal tipo)
{
    switch (tipo) {
    case TipoGlobal::tgFloat:
        return {QStringLiteral("#,0;-#,0"),
                QStringLiteral("#,0.00;-#,0.00"),
                QStringLiteral("#,0.00;(#,0.00)"),
                QStringLiteral("#,0.00;-#,0.00;#"),
                QStringLiteral("$#,0.00;($#,0.00)"),
                QStringLiteral("$#,0.00;-$#,0.00"),
                QStringLiteral("$#,0.00;-$#,0.00;#"),
                QStringLiteral("$#,0;-$#,0"),
                QStringLiteral("$#,0;($#,0)"),
                QStringLiteral("0 %;-0 %"),
                QStringLiteral("0.00 %;-0.00 %"),
                QStringLiteral("#0.00 %;-#0.00 %"),
                QStringLiteral("#0.00000%;-#0.00000%")};
    case TipoGlobal::tgNumero:
        return {QStringLiteral("#0;-#0"),      QStringLiteral("#0;-#0;#"),   QStringLiteral("#,0;-#,0"),
                QStringLiteral("#,0;-#,0;#"),  QStringLiteral("$#,0;-$#,0"), QStringLiteral("$#,0;-$#,0;#"),
                QStringLiteral("$#,0;($#,0)"), QStringLiteral("0 %;0 %")};
    case TipoGlobal::tgFecha:
        return {QStringLiteral("d/m"),        QStringLiteral("d/m/yy"),      QStringLiteral("dd/mm/yy"),
                QStringLiteral("dd/mm/yyyy"), QStringLiteral("dd/mmm/yy"),   QStringLiteral("dd/mmm/yyyy"),
                QStringLiteral("d-mmm-yy"),   QStringLiteral("dd-mmm-yy"),   QStringLiteral("mmm-yy"),
                QStringLiteral("mmmm-yy"),    QStringLiteral("mmmm d, yyyy")};
    case TipoGlobal::tgAutomatico:
        return {};
    default:
        return {QStringLiteral("LLLL-999999-AAA;0;"), QStringLiteral("99-99-99-9999-9;0;"),
                QStringLiteral("!\\(999\\)\\000\\-0000;"), QStringLiteral("!99999;0;"),
                QStringLiteral("00:00;0")};
    }
}

} // namespace cardo
