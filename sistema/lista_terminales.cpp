#include "sistema/lista_terminales.h"

#include "foundation/cifrado.h"

#include <QFile>

namespace cardo {

namespace {

constexpr int kCamposMinimos = 3;
constexpr int kCampoNombre = 1;
constexpr int kCampoActivo = 2;
constexpr int kCampoExtra = 3;

// A field trimmed, and without the double quotes around it ("" within stands for one quote).
QString ltSinComillas(QStringView campo)
{
    const QStringView texto = campo.trimmed();
    if (texto.size() >= 2 && texto.startsWith(u'"') && texto.endsWith(u'"')) {
        QString dentro = texto.mid(1, texto.size() - 2).toString();
        dentro.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return dentro;
    }
    return texto.toString();
}

bool ltHexadecimal(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

} // namespace

QStringList ListaTerminales::campos(const QString &registro)
{
    QStringList resultado;
    for (const QStringView campo : QStringView(registro).split(u'|')) {
        resultado << ltSinComillas(campo);
    }
    return resultado;
}

QString ListaTerminales::entrada(const QString &registro)
{
    // Only the fields the entry reads are taken out of the record.
    const QList<QStringView> c = QStringView(registro).split(u'|');
    if (c.size() < kCamposMinimos || ltSinComillas(c.at(kCampoActivo)) != QLatin1String("1")) {
        return {};
    }
    QString nombre = ltSinComillas(c.at(kCampoNombre));
    if (nombre.isEmpty()) {
        return {};
    }
    if (c.size() > kCampoExtra) {
        nombre += u'|';
        nombre += ltSinComillas(c.at(kCampoExtra));
    }
    return nombre;
}

bool ListaTerminales::esCifrado(const QString &linea)
{
    // The seed pair and one pair per character.
    if (linea.size() < 4 || linea.size() % 2 != 0) {
        return false;
    }
    for (const QChar c : linea) {
        if (!ltHexadecimal(c)) {
            return false;
        }
    }
    return true;
}

LecturaTerminales ListaTerminales::lee(const QStringList &lineas)
{
    LecturaTerminales lectura;
    QStringList entradas;
    int renglon = 0;
    for (const QString &linea : lineas) {
        ++renglon;
        const QString texto = linea.trimmed();
        if (texto.isEmpty()) {
            continue;
        }
        if (!esCifrado(texto)) {
            lectura.omitidos
                << QString::fromUtf8("Renglón %1: no es un registro cifrado de terminal").arg(renglon);
            continue;
        }
        const QString registro = entrada(descifraClave(texto));
        if (!registro.isEmpty()) {
            entradas << registro;
        }
    }
    lectura.lista = entradas.join(u',');
    return lectura;
}

QStringList ListaTerminales::lineasArchivo(const QString &archivo)
{
    QFile file(archivo);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString texto = QString::fromLatin1(file.readAll());
    // One pass over the text: a line ends at CR LF, LF or CR.
    QStringList lineas;
    qsizetype desde = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c != u'\n' && c != u'\r') {
            continue;
        }
        lineas << texto.mid(desde, i - desde);
        if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n') {
            ++i;
        }
        desde = i + 1;
    }
    if (desde < texto.size()) {
        lineas << texto.mid(desde);
    }
    return lineas;
}

} // namespace cardo
