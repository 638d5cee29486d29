#include "reportes/filtro_sql.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/sql_filter.h"

#include <QStringList>

namespace cardo {

namespace {

// The words in which the condition and the description differ.
struct FsDialecto
{
    bool condicion = true;
    bool fechasFormula = false;
    QString campo;
    QString campo2;
    QString alMenos;
    QString aLoMas;
    QString si;
    QString no;
    QString en;
    QString o;
    QString y;
    QString igual;

    // A value as it goes into the text: a literal with its quotes doubled in the condition, as
    // typed in the description.
    QString literal(const QString &valor) const { return condicion ? agregaApostrofes(valor) : valor; }

    QString fecha(DateTime f) const
    {
        if (!condicion || fechasFormula) {
            return QLatin1Char('"') + f.toQDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('"');
        }
        return fechaComillasSQL(f);
    }
};

FsDialecto fsCondicion(const FiltroOpciones &f, bool fechasFormula)
{
    FsDialecto d;
    d.condicion = true;
    d.fechasFormula = fechasFormula;
    d.campo = f.formula;
    d.campo2 = f.formula;
    d.aLoMas = QStringLiteral(" <= ");
    d.alMenos = QStringLiteral(" >= ");
    d.si = QStringLiteral("'S'");
    d.no = QStringLiteral("'N'");
    d.en = QStringLiteral(" in");
    d.o = QStringLiteral(" OR ");
    d.y = QStringLiteral(" AND ");
    d.igual = QStringLiteral(" = ");
    return d;
}

FsDialecto fsDescripcion(const FiltroOpciones &f)
{
    FsDialecto d;
    d.condicion = false;
    d.campo = f.titulo;
    d.aLoMas = QStringLiteral(" Al ");
    d.alMenos = QStringLiteral(" Del ");
    d.si = QStringLiteral("Si");
    d.no = QStringLiteral("No");
    d.en = QStringLiteral("=");
    d.o = QStringLiteral(",");
    return d;
}

QString fsValorActivo(const FiltroOpciones &f, const ContextoReporte &contexto)
{
    return contexto.valorActivo ? contexto.valorActivo(f.valorActivo) : QString();
}

QString fsRangoEntidad(const FiltroOpciones &f, const FsDialecto &d, const ContextoReporte &contexto)
{
    switch (f.tipoRangoActivo) {
    case TipoRangoActivo::raActivo: {
        const QString valor = fsValorActivo(f, contexto);
        if (valor.trimmed().isEmpty()) {
            throw Error(QString::fromUtf8("El valor activo %1 no está definido")
                            .arg(obtieneElemento(ListasFijas::lfRDDValorActivo, int(f.valorActivo))));
        }
        return d.campo + QStringLiteral(" = ") + valor;
    }
    case TipoRangoActivo::raRango: {
        QString inicial = f.rangoInicial.trimmed();
        QString final = f.rangoFinal.trimmed();
        const bool comillas = f.tipoCampo == TipoGlobal::tgBooleano || f.tipoCampo == TipoGlobal::tgFecha ||
                              f.tipoCampo == TipoGlobal::tgTexto || f.tipoCampo == TipoGlobal::tgMemo;
        if (d.condicion && !comillas) {
            // A bound of a numeric field goes in unquoted: it must be a number.
            for (const QString *limite : {&inicial, &final}) {
                bool ok = limite->isEmpty();
                if (!ok) {
                    limite->toDouble(&ok);
                }
                if (!ok) {
                    throw Error(QStringLiteral("Error en Filtro : ") + f.titulo + QStringLiteral(".\r\n") +
                                QStringLiteral("No Se Aceptan Letras"));
                }
            }
        }
        if (comillas) {
            inicial = inicial.isEmpty() ? inicial : d.literal(inicial);
            final = final.isEmpty() ? final : d.literal(final);
        }
        // With only the upper bound the text starts with it: the field's own name.
        return filtroRango(d.campo, inicial.isEmpty() ? d.campo : d.campo2, inicial, final);
    }
    case TipoRangoActivo::raLista: {
        const QStringList entradas = f.lista.trimmed().split(QLatin1Char(','));
        if (f.tipoCampo == TipoGlobal::tgFloat || f.tipoCampo == TipoGlobal::tgNumero) {
            QStringList numeros;
            for (const QString &entrada : entradas) {
                const QString e = entrada.trimmed();
                if (e.isEmpty()) {
                    continue;
                }
                bool ok = false;
                const int n = e.toInt(&ok);
                if (!ok || n == -1) {
                    throw Error(QStringLiteral("Error en Filtro : ") + f.titulo + QStringLiteral(".\r\n") +
                                QStringLiteral("No Se Aceptan Letras"));
                }
                numeros.append(e);
            }
            if (d.campo.isEmpty() || numeros.isEmpty()) {
                return {};
            }
            return d.campo + d.en + QStringLiteral(" ( ") + numeros.join(QLatin1Char(',')) +
                   QStringLiteral(" )");
        }
        QString texto;
        for (const QString &entrada : entradas) {
            if (entrada.trimmed().isEmpty()) {
                continue;
            }
            texto += (texto.isEmpty() ? d.campo + QStringLiteral(" = ") : d.o + d.campo2 + d.igual) +
                     d.literal(entrada.trimmed());
        }
        return texto;
    }
    case TipoRangoActivo::raTodos:
        return {};
    }
    return {};
}

QString fsRangoListas(const FiltroOpciones &f, const FsDialecto &d, const ContextoReporte &contexto)
{
    if (f.tipoRangoActivo == TipoRangoActivo::raActivo) {
        return d.campo + QStringLiteral(" = ") + fsValorActivo(f, contexto);
    }
    if (f.tipoRangoActivo != TipoRangoActivo::raLista) {
        return {};
    }
    const QString limpia = f.lista.trimmed();
    if (limpia.isEmpty()) {
        return {};
    }
    const ListasFijas lista = ListasFijas(f.numero);
    QStringList nombres;
    QString texto;
    for (const QString &pieza : limpia.split(QLatin1Char(','))) {
        bool ok = false;
        const int codigo = pieza.trimmed().toInt(&ok);
        if (!ok) {
            throw Error(QStringLiteral("'%1' is not a valid integer value").arg(pieza));
        }
        if (!d.condicion) {
            const QString nombre = obtieneElemento(lista, codigo - primerCodigoLista(lista));
            if (!nombre.isEmpty()) {
                nombres.append(nombre);
            }
            continue;
        }
        if (!texto.isEmpty()) {
            texto += d.o;
        }
        const QString valor = f.tipoCampo == TipoGlobal::tgBooleano || f.tipoCampo == TipoGlobal::tgTexto
                                  ? d.literal(obtieneElemento(lista, codigo))
                                  : pieza.trimmed();
        texto += d.campo + QStringLiteral(" = ") + valor;
    }
    return d.condicion ? texto : d.campo + QLatin1Char(':') + nombres.join(QLatin1Char(','));
}

QString fsFechas(const FiltroOpciones &f, const FsDialecto &d, const ContextoReporte &contexto)
{
    DateTime inicial = f.fechaInicial;
    DateTime final = f.fechaFinal;
    if (inicial.isEmpty() && final.isEmpty()) {
        inicial = contexto.fechaDefault;
        final = contexto.fechaDefault;
    }
    if (!inicial.isEmpty() && !final.isEmpty()) {
        return d.campo + d.alMenos + d.fecha(inicial) + d.y + d.campo2 + d.aLoMas + d.fecha(final);
    }
    if (!inicial.isEmpty()) {
        return d.campo + d.alMenos + d.fecha(inicial);
    }
    if (!final.isEmpty()) {
        return d.campo + d.aLoMas + d.fecha(final);
    }
    return {};
}

QString fsTexto(const FiltroOpciones &f, const FsDialecto &d, const ContextoReporte &contexto)
{
    switch (f.tipoRango) {
    case TipoRango::rNinguno:
        if (f.rangoInicial.trimmed().isEmpty()) {
            throw Error(QStringLiteral("El Filtro  \"") + f.titulo +
                        QString::fromUtf8("\" Se encuentra vacío"));
        }
        return d.campo + QLatin1Char(' ') + f.rangoInicial;
    case TipoRango::rRangoEntidad:
        return fsRangoEntidad(f, d, contexto);
    case TipoRango::rRangoListas:
        return fsRangoListas(f, d, contexto);
    case TipoRango::rFechas:
        return fsFechas(f, d, contexto);
    case TipoRango::rBool:
        if (f.posicion == 0) {
            return d.campo + QLatin1Char('=') + d.si;
        }
        if (f.posicion == 1) {
            return d.campo + QLatin1Char('=') + d.no;
        }
        return {};
    }
    return {};
}

} // namespace

QString filtroToSQL(const FiltroOpciones &filtro, bool &diccion, bool fechasFormula,
                    const ContextoReporte &contexto)
{
    diccion = filtro.tipoRango != TipoRango::rNinguno;
    return fsTexto(filtro, fsCondicion(filtro, fechasFormula), contexto);
}

QString filtroToDescripcion(const FiltroOpciones &filtro, const ContextoReporte &contexto)
{
    return fsTexto(filtro, fsDescripcion(filtro), contexto);
}

QString filtroDataSetToSQL(const ClientDataSet &ds, bool &diccion, int &entidad,
                           const ContextoReporte &contexto)
{
    const FiltroOpciones filtro = creaFiltroDeDataSet(ds);
    entidad = filtro.entidad;
    return filtroToSQL(filtro, diccion, false, contexto);
}

QString FiltroOpciones::toSQL(const std::function<QString(int tipo)> &valorActivoDe,
                              DateTime fechaDefault) const
{
    ContextoReporte contexto;
    if (valorActivoDe) {
        contexto.valorActivo = [&valorActivoDe](RDDValorActivo tipo) { return valorActivoDe(int(tipo)); };
    }
    contexto.fechaDefault = fechaDefault;
    bool diccion = false;
    return filtroToSQL(*this, diccion, true, contexto);
}

} // namespace cardo
