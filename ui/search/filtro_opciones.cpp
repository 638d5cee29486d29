/*
 * Holds one filter condition and writes it as text. asignaDiccionCampo takes over the description
 * of the field, the choices of the user go into the public members, and toSQL reads them all at
 * the end. tipoRango decides the form of the condition; for entities and fixed lists,
 * tipoRangoActivo then decides between active value, range, list and no condition. An empty result
 * means that the item filters nothing.
 */
#include "ui/search/filtro_opciones.h"

#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/sql_filter.h"

#include <QStringList>

namespace cardo {

void FiltroOpciones::asignaDiccionCampo(const DiccionRecord &campo)
{
    entidad = campo.clasifi;
    tabla = campo.tabla;
    // Table T and name X give "T.X". With no table, requier supplies the whole expression.
    formula = campo.tabla.isEmpty() ? campo.requier : campo.tabla + QLatin1Char('.') + campo.nombre;
    titulo = campo.titulo;
    tituloCorto = campo.tcorto;
    tipoCampo = campo.tfield;
    calculado = campo.calc != 0;
    // Numbers outside the known kinds are brought to the nearest one, so 9 becomes 4 and -1
    // becomes 0. The same is done for rangoac with a limit of 3, and PanelRangoFiltro counts on
    // it, since it uses that value as a button id.
    tipoRango = TipoRango(std::clamp(campo.trango, 0, 4));
    numero = campo.numero;
    valorActivo = campo.valorac;
    tipoRangoActivo = TipoRangoActivo(std::clamp(campo.rangoac, 0, 3));
}

static QString foFecha(DateTime fecha)
{
    return QLatin1Char('"') + fecha.toQDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('"');
}

static QString foComillas(const QString &texto)
{
    return agregaApostrofes(texto);
}

QString FiltroOpciones::toSQL(const std::function<QString(int tipo)> &valorActivoDe,
                              DateTime fechaDefault) const
{
    const QString &campo = formula;
    switch (tipoRango) {
    case TipoRango::rNinguno:
        if (rangoInicial.trimmed().isEmpty()) {
            throw Error(QStringLiteral("El Filtro  \"") + titulo +
                        QString::fromUtf8("\" Se encuentra vacío"));
        }
        // The typed text brings its own operator: formula "T.X" and text "> 5" give "T.X > 5".
        return campo + QLatin1Char(' ') + rangoInicial;
    case TipoRango::rRangoEntidad:
        switch (tipoRangoActivo) {
        case TipoRangoActivo::raActivo: {
            // With no callback the value is blank and ends in the same Error as an undefined one.
            // A defined value goes in just as the callback returns it, with no quoting here.
            const QString valor = valorActivoDe ? valorActivoDe(valorActivo) : QString();
            if (valor.trimmed().isEmpty()) {
                throw Error(QString::fromUtf8("El valor activo %1 no está definido")
                                .arg(obtieneElemento(ListasFijas::lfRDDValorActivo, valorActivo)));
            }
            return campo + QStringLiteral(" = ") + valor;
        }
        case TipoRangoActivo::raRango: {
            QString inicial = rangoInicial.trimmed();
            QString final = rangoFinal.trimmed();
            const bool comillas = tipoCampo == TipoGlobal::tgBooleano || tipoCampo == TipoGlobal::tgFecha ||
                                  tipoCampo == TipoGlobal::tgTexto || tipoCampo == TipoGlobal::tgMemo;
            if (comillas) {
                // An unset bound stays empty. Quoting it would turn it into a quoted empty text,
                // which could no longer be told from a real bound.
                inicial = inicial.isEmpty() ? inicial : foComillas(inicial);
                final = final.isEmpty() ? final : foComillas(final);
            }
            return filtroRango(campo, campo, inicial, final);
        }
        case TipoRangoActivo::raLista: {
            const QStringList entradas = lista.trimmed().split(QLatin1Char(','));
            if (tipoCampo == TipoGlobal::tgFloat || tipoCampo == TipoGlobal::tgNumero) {
                QStringList numeros;
                for (const QString &entrada : entradas) {
                    const QString e = entrada.trimmed();
                    // Blank entries are dropped: "10, ,20" gives "T.X in ( 10,20 )", and a list
                    // with nothing but blanks gives no condition.
                    if (e.isEmpty()) {
                        continue;
                    }
                    bool ok = false;
                    const int n = e.toInt(&ok);
                    if (!ok || n == -1) {
                        throw Error(QStringLiteral("Error en Filtro : ") + titulo + QStringLiteral(".\r\n") +
                                    QStringLiteral("No Se Aceptan Letras"));
                    }
                    numeros.append(e);
                }
                if (campo.isEmpty() || numeros.isEmpty()) {
                    return {};
                }
                return campo + QStringLiteral(" in") + QStringLiteral(" ( ") +
                       numeros.join(QLatin1Char(',')) + QStringLiteral(" )");
            }
            QString texto;
            for (const QString &entrada : entradas) {
                if (entrada.trimmed().isEmpty()) {
                    continue;
                }
                // Each code becomes its own comparison, quoted and joined by OR; the field is
                // repeated because the text starts with it only once.
                texto += (texto.isEmpty() ? campo : QStringLiteral(" OR ") + campo) + QStringLiteral(" = ") +
                         foComillas(entrada.trimmed());
            }
            return texto;
        }
        case TipoRangoActivo::raTodos:
            return {};
        }
        return {};
    case TipoRango::rRangoListas:
        if (tipoRangoActivo == TipoRangoActivo::raActivo) {
            return campo + QStringLiteral(" = ") + (valorActivoDe ? valorActivoDe(valorActivo) : QString());
        }
        if (tipoRangoActivo == TipoRangoActivo::raLista) {
            QString texto;
            const QString limpia = lista.trimmed();
            if (limpia.isEmpty()) {
                return {};
            }
            for (const QString &pieza : limpia.split(QLatin1Char(','))) {
                bool ok = false;
                const int codigo = pieza.trimmed().toInt(&ok);
                // A blank piece counts as an error here, unlike in the entity list above: "1,,3"
                // raises it at the second piece.
                if (!ok) {
                    throw Error(QStringLiteral("'%1' is not a valid integer value").arg(pieza));
                }
                if (!texto.isEmpty()) {
                    texto += QStringLiteral(" OR ");
                }
                // Yes/no and text fields are compared with the text that the fixed list has for
                // the code, in quotes. Other types are compared with the code itself, so "0,2"
                // gives "T.X = 0 OR T.X = 2".
                const QString valor = tipoCampo == TipoGlobal::tgBooleano || tipoCampo == TipoGlobal::tgTexto
                                          ? foComillas(obtieneElemento(ListasFijas(numero), codigo))
                                          : pieza.trimmed();
                texto += campo + QStringLiteral(" = ") + valor;
            }
            return texto;
        }
        return {};
    case TipoRango::rFechas: {
        DateTime inicial = fechaInicial;
        DateTime final = fechaFinal;
        // With neither date set, both take fechaDefault and the condition covers that single day.
        // With just one set, the other side stays open.
        if (inicial.isEmpty() && final.isEmpty()) {
            inicial = fechaDefault;
            final = fechaDefault;
        }
        if (!inicial.isEmpty() && !final.isEmpty()) {
            return campo + QStringLiteral(" >= ") + foFecha(inicial) + QStringLiteral(" AND ") + campo +
                   QStringLiteral(" <= ") + foFecha(final);
        }
        if (!inicial.isEmpty()) {
            return campo + QStringLiteral(" >= ") + foFecha(inicial);
        }
        if (!final.isEmpty()) {
            return campo + QStringLiteral(" <= ") + foFecha(final);
        }
        // Reached when fechaDefault is empty as well.
        return {};
    }
    case TipoRango::rBool:
        if (posicion == 0) {
            return campo + QStringLiteral("='S'");
        }
        if (posicion == 1) {
            return campo + QStringLiteral("='N'");
        }
        // Position 2 accepts both answers, so there is nothing to filter.
        return {};
    }
    return {};
}

} // namespace cardo
