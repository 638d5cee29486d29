#include "sistema/widgets/documento_terminal.h"

#include "foundation/error.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace cardo {

namespace {

// Where a child of "properties" stands in the text: its start tag [inicio, abreFin), its content
// [abreFin, cierraInicio) and its end tag [cierraInicio, fin); a self-closing one has no content
// and no end tag (all three ends equal).
struct UbicacionElemento
{
    QString nombre;
    qsizetype inicio = 0;
    qsizetype abreFin = 0;
    qsizetype cierraInicio = 0;
    qsizetype fin = 0;
    bool vacio = false;
    QString texto;
};

struct MapaDocumento
{
    UbicacionElemento raiz;
    // The first child of each name, in the order of the text.
    std::vector<UbicacionElemento> hijos;
};

const QLatin1String kTermRaiz("properties");

[[noreturn]] void termInvalido(const QString &motivo)
{
    throw Error(QStringLiteral("La configuración (XML) de la terminal no es válida: %1").arg(motivo));
}

MapaDocumento termMapa(const QString &texto)
{
    if (texto.trimmed().isEmpty()) {
        termInvalido(QStringLiteral("está vacía"));
    }
    QXmlStreamReader lector(texto);
    MapaDocumento mapa;
    QHash<QString, bool> vistos;
    int profundidad = 0;
    UbicacionElemento actual;
    bool enPrimero = false;
    while (!lector.atEnd()) {
        lector.readNext();
        const qsizetype fin = qsizetype(lector.characterOffset());
        if (lector.isStartElement()) {
            ++profundidad;
            // The start tag ends at the offset and begins at the last "<" before it: attribute
            // values hold no "<".
            const qsizetype inicio = texto.lastIndexOf(QLatin1Char('<'), fin - 1);
            if (profundidad == 1) {
                if (lector.qualifiedName() != kTermRaiz) {
                    termInvalido(QStringLiteral("el elemento principal es «%1» en lugar de «properties»")
                                     .arg(lector.qualifiedName().toString().left(40)));
                }
                mapa.raiz.nombre = kTermRaiz;
                mapa.raiz.inicio = inicio;
                mapa.raiz.abreFin = fin;
            } else if (profundidad == 2) {
                actual = UbicacionElemento();
                actual.nombre = lector.qualifiedName().toString();
                actual.inicio = inicio;
                actual.abreFin = fin;
                enPrimero = !vistos.contains(actual.nombre);
                vistos.insert(actual.nombre, true);
            }
        } else if (lector.isEndElement()) {
            const qsizetype cierra = texto.lastIndexOf(QLatin1String("</"), fin - 1);
            UbicacionElemento *u = profundidad == 1 ? &mapa.raiz : profundidad == 2 ? &actual : nullptr;
            if (u != nullptr) {
                u->vacio = fin == u->abreFin;
                u->cierraInicio = u->vacio ? fin : cierra;
                u->fin = fin;
                if (profundidad == 2 && enPrimero) {
                    mapa.hijos.push_back(*u);
                }
            }
            --profundidad;
        } else if (lector.isCharacters() && profundidad == 2 && enPrimero) {
            actual.texto += lector.text();
        }
    }
    if (lector.hasError()) {
        termInvalido(QStringLiteral("%1 (línea %2, columna %3)")
                         .arg(lector.errorString())
                         .arg(lector.lineNumber())
                         .arg(lector.columnNumber()));
    }
    if (mapa.raiz.nombre.isEmpty()) {
        termInvalido(QStringLiteral("no tiene el elemento «properties»"));
    }
    return mapa;
}

const UbicacionElemento *termBusca(const MapaDocumento &mapa, const QString &nombre)
{
    const auto it = std::find_if(mapa.hijos.begin(), mapa.hijos.end(),
                                 [&nombre](const UbicacionElemento &u) { return u.nombre == nombre; });
    return it == mapa.hijos.end() ? nullptr : &*it;
}

// One replacement of the text: [inicio, fin) by texto.
struct CambioTexto
{
    qsizetype inicio;
    qsizetype fin;
    QString texto;
};

} // namespace

QString DocumentoTerminal::escapa(const QString &valor)
{
    QString escrito;
    escrito.reserve(valor.size());
    for (const QChar c : valor) {
        if (c == u'&') {
            escrito += QLatin1String("&amp;");
        } else if (c == u'<') {
            escrito += QLatin1String("&lt;");
        } else if (c == u'>') {
            escrito += QLatin1String("&gt;");
        } else {
            escrito += c;
        }
    }
    return escrito;
}

DocumentoTerminal DocumentoTerminal::lee(const QString &texto)
{
    const MapaDocumento mapa = termMapa(texto);
    DocumentoTerminal documento;
    for (const UbicacionElemento &u : mapa.hijos) {
        documento.m_valores.emplace_back(u.nombre, u.texto);
    }
    return documento;
}

QString DocumentoTerminal::valor(const QString &elemento) const
{
    for (const auto &[nombre, texto] : m_valores) {
        if (nombre == elemento) {
            return texto;
        }
    }
    return {};
}

bool DocumentoTerminal::tiene(const QString &elemento) const
{
    return std::any_of(m_valores.begin(), m_valores.end(),
                       [&elemento](const auto &par) { return par.first == elemento; });
}

QString DocumentoTerminal::escribe(const QString &texto,
                                   const std::vector<std::pair<QString, QString>> &valores)
{
    const MapaDocumento mapa = termMapa(texto);
    std::vector<CambioTexto> cambios;
    QString nuevos;
    // A document laid out one element a line gets the new ones the same way.
    const bool porRenglon = mapa.raiz.cierraInicio > 0 && texto.at(mapa.raiz.cierraInicio - 1) == u'\n';
    for (const auto &[nombre, valor] : valores) {
        const QString escrito = escapa(valor);
        if (const UbicacionElemento *u = termBusca(mapa, nombre); u == nullptr) {
            const QString elemento =
                QLatin1Char('<') + nombre + QLatin1Char('>') + escrito + QLatin1String("</") + nombre + u'>';
            nuevos += porRenglon ? QLatin1String("  ") + elemento + u'\n' : elemento;
        } else if (u->vacio) {
            // "<Volume a='1' />" becomes "<Volume a='1' >value</Volume>".
            QString abre = texto.mid(u->inicio, u->abreFin - u->inicio);
            abre.chop(2);
            cambios.push_back(
                {u->inicio, u->fin, abre + u'>' + escrito + QLatin1String("</") + nombre + u'>'});
        } else {
            cambios.push_back({u->abreFin, u->cierraInicio, escrito});
        }
    }
    if (!nuevos.isEmpty()) {
        if (mapa.raiz.vacio) {
            QString abre = texto.mid(mapa.raiz.inicio, mapa.raiz.abreFin - mapa.raiz.inicio);
            abre.chop(2);
            cambios.push_back({mapa.raiz.inicio, mapa.raiz.fin,
                               abre + u'>' + nuevos + QLatin1String("</") + kTermRaiz + u'>'});
        } else {
            cambios.push_back({mapa.raiz.cierraInicio, mapa.raiz.cierraInicio, nuevos});
        }
    }
    std::sort(cambios.begin(), cambios.end(),
              [](const CambioTexto &a, const CambioTexto &b) { return a.inicio > b.inicio; });
    QString resultado = texto;
    for (const CambioTexto &c : cambios) {
        resultado.replace(c.inicio, c.fin - c.inicio, c.texto);
    }
    // Never a save that lost a value: the new text must read back every one of them.
    const DocumentoTerminal leido = lee(resultado);
    for (const auto &[nombre, valor] : valores) {
        if (leido.valor(nombre) != valor) {
            throw Error(QStringLiteral("El valor de %1 no se pudo escribir en la configuración (XML) de la "
                                       "terminal; no se grabó ningún cambio")
                            .arg(nombre));
        }
    }
    return resultado;
}

QString DocumentoTerminal::oculta(const QString &texto, const QStringList &elementos)
{
    static const QString kOculto = QStringLiteral("********");
    QString resultado = texto;
    try {
        const MapaDocumento mapa = termMapa(texto);
        std::vector<CambioTexto> cambios;
        for (const QString &nombre : elementos) {
            if (const UbicacionElemento *u = termBusca(mapa, nombre); u != nullptr && !u->vacio) {
                cambios.push_back({u->abreFin, u->cierraInicio, kOculto});
            }
        }
        std::sort(cambios.begin(), cambios.end(),
                  [](const CambioTexto &a, const CambioTexto &b) { return a.inicio > b.inicio; });
        for (const CambioTexto &c : cambios) {
            resultado.replace(c.inicio, c.fin - c.inicio, c.texto);
        }
    } catch (const Error &) {
        // Shown as it is, but for what the tags below enclose.
    }
    // Any other element of those names (a repeated one, or in a text that cannot be read): what
    // follows its start tag up to the next tag.
    for (const QString &nombre : elementos) {
        const QRegularExpression abre(
            QStringLiteral("(<%1(\\s[^<>]*)?(?<!/)>)[^<]*").arg(QRegularExpression::escape(nombre)));
        resultado.replace(abre, QStringLiteral("\\1") + kOculto);
    }
    return resultado;
}

} // namespace cardo
