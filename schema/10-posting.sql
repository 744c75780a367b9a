-- Ledger posting: the general ledger, written only by the monthly posting run.

-- The posting run inserts with INSERT ... SELECT and no column list: these thirteen columns, in this
-- order. Jml is signed in the base currency: + debit, - credit.
-- Keterangan is built by CONCAT, which yields NULL when a part is missing, and can pass 255 characters;
-- the descriptive columns take NULL so that a missing text never stops a posting run.
-- IdLJurnalHrn only numbers the rows: it is invisible, so a column-less INSERT or SELECT * does not
-- see it, and with the booking date it keeps the rows in date order, so that a date range reads
-- neighbouring pages.
CREATE TABLE qoGLLJurnalHrn (
  Periode      INT NOT NULL DEFAULT 0,
  IdMPrk       INT NOT NULL DEFAULT 0,
  JenisTrans   CHAR(3) NOT NULL DEFAULT '',
  IdTrans      INT NOT NULL DEFAULT 0,
  IdTransD     INT NOT NULL DEFAULT 0,
  BuktiTrans   VARCHAR(255) NULL DEFAULT '',
  TglTrans     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  TglCreate    DATETIME NULL DEFAULT '1899-12-30 00:00:00',  -- orders a day's documents in reports
  OrderBy      SMALLINT NOT NULL DEFAULT 0,
  Jml          DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency  INT NOT NULL DEFAULT 0,
  Kurs         DECIMAL(19,6) NOT NULL DEFAULT 1,
  Keterangan   TEXT NULL DEFAULT NULL,
  IdLJurnalHrn BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  PRIMARY KEY (TglTrans, IdLJurnalHrn),
  KEY idx_qoGLLJurnalHrn_Id (IdLJurnalHrn),
  -- a document's rows; covers the posting run's sums per document and its depreciation amounts
  KEY idx_qoGLLJurnalHrn_Trans (Periode, JenisTrans, IdTrans, OrderBy, Jml),
  -- covers the sums per period and account of the balance sheet, profit and loss and trial balance
  KEY idx_qoGLLJurnalHrn_PeriodePrk (Periode, IdMPrk, JenisTrans, Jml),
  KEY idx_qoGLLJurnalHrn_PrkPeriode (IdMPrk, Periode),
  -- covers the ledger book's opening balances (an account's rows before a date, summed)
  KEY idx_qoGLLJurnalHrn_PrkTgl (IdMPrk, TglTrans, Periode, Jml)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- The ledger's figures as of a posted month's end (Periode), which its reports start from.
-- Jenis 'P': per account and the account type of each earlier period's own chart (the rows of
-- periods up to Periode that have a chart row), with the first and last of those periods.
-- Jenis 'T': per account over the rows dated up to the month's last day, IdMJenisPrk 0.
CREATE TABLE qoGLLSaldoAkhir (
  Periode       INT            NOT NULL,
  Jenis         CHAR(1)        NOT NULL,
  IdMPrk        INT            NOT NULL,
  IdMJenisPrk   INT            NOT NULL,
  PeriodeAwal   INT            NOT NULL,
  PeriodeAkhir  INT            NOT NULL,
  Jml           DECIMAL(38,4)  NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, Jenis, IdMPrk, IdMJenisPrk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- The posting run's lease row exists before any run: a save that reads it (locking it shared
-- inside its transaction) then always waits for a run taking it, and sees it taken after.
INSERT INTO qoSYLock (NamaLock) VALUES ('posting');
