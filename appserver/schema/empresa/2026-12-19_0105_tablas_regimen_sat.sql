-- The hiring regimes of the worker of the SAT's payroll receipts, by their number: the regime
-- of an employee's payroll stamping (CB_REGIMEN) is one of them.

CREATE TABLE REGIMEN_SAT (
    TL_VALOR INTEGER NOT NULL PRIMARY KEY,
    TL_DESCRIP VARCHAR(100) NOT NULL,
    TL_ACTIVO CHAR(1) NOT NULL DEFAULT 'S'
);

INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (2, 'Sueldos');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (3, 'Jubilados');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (4, 'Pensionados');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (5, 'Asimilados Miembros Sociedades Cooperativas Producción');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (6, 'Asimilados Integrantes Sociedades Asociaciones Civiles');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (7, 'Asimilados Miembros consejos');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (8, 'Asimilados comisionistas');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (9, 'Asimilados Honorarios');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (10, 'Asimilados acciones');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (11, 'Asimilados otros');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (12, 'Jubilados o Pensionados');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (13, 'Indemnización o Separación');
INSERT INTO REGIMEN_SAT (TL_VALOR, TL_DESCRIP) VALUES (99, 'Otro Regimen');
