// Stands in for the print queue programs. As "lp -d <queue> -o raw": the queue names a file in
// the folder of CARDO_LP_CARPETA that receives the arguments' line and then the bytes read; the
// queue "rechaza" reads everything and fails as a queue that does not exist does. As "lpstat -e":
// the queues of the machine, one a line, with a line that is no queue name among them.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args == QStringList{QStringLiteral("-e")}) {
        std::fputs("caja\nnomina-2\nno es una cola\n", stdout);
        return 0;
    }
    QByteArray datos;
    char buffer[4096];
    for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        datos.append(buffer, qsizetype(n));
    }
    const qsizetype d = args.indexOf(QStringLiteral("-d"));
    const QString cola = d >= 0 && d + 1 < args.size() ? args[d + 1] : QString();
    if (cola == QLatin1String("rechaza") || cola.isEmpty()) {
        std::fputs("lp: The printer or class does not exist.\n", stderr);
        return 1;
    }
    QFile salida(qEnvironmentVariable("CARDO_LP_CARPETA") + QLatin1Char('/') + cola);
    if (!salida.open(QIODevice::WriteOnly)) {
        return 2;
    }
    salida.write(args.join(QLatin1Char(' ')).toUtf8() + '\n');
    salida.write(datos);
    return 0;
}
