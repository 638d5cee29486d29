#include "sistema/lista_terminales.h"

#include "foundation/cifrado.h"

#include <QFile>

namespace cardo {

namespace {

constexpr int kCamposMinimos = 3;
constexpr int kCampoNombre = 1;
constexpr int kCampoActivo = 2;
constexpr int kCampoExtra = 3;

QString ltSinComillas(const QString &campo)
{
    const QString texto = campo.trimmed();
    if (texto.size() >= 2 && texto.startsWith(u'"') && texto.endsWith(u'"')) {
        QString dentro = texto.mid(1, texto.size() - 2);
        dentro.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return dentro;
    }
    return texto;
}

bool ltHexadecimal(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

} // namespace

QStringList ListaTerminales::campos(const QString &registro)
{
    QStringList resultado = registro.split(u'|');
    for (QString &campo : resultado) {
        campo = ltSinComillas(campo);
    }
    return resultado;
}

QString ListaTerminales::entrada(const QString &registro)
{
    const QStringList c = campos(registro);
    if (c.size() < kCamposMinimos || c.at(kCampoActivo) != QLatin1String("1") ||
        c.at(kCampoNombre).isEmpty()) {
        return {};
    }
    if (c.size() > kCampoExtra) {
        return c.at(kCampoNombre) + u'|' + c.at(kCampoExtra);
    }
    return c.at(kCampoNombre);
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
    QString texto = QString::fromLatin1(file.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    QStringList lineas = texto.split(u'\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty()) {
        lineas.removeLast();
    }
    return lineas;
}

} // namespace cardo
