-- Receivables: customers, salesmen, opening balances, customer down payments, receipts of payment, corrections.
-- Zero date-times are the platform's day 0 (1899-12-30); money and percentages DECIMAL(19,4), rates DECIMAL(19,6).

-- CaraBayar: 0 Tunai, 1 DP, 2 Piutang.
CREATE TABLE qoARMCust (
  IdMCust INT NOT NULL AUTO_INCREMENT,
  KdMCust VARCHAR(100) NOT NULL DEFAULT '',
  NmMCust VARCHAR(255) NOT NULL DEFAULT '',
  Alamat VARCHAR(255) NOT NULL DEFAULT '',
  Kel VARCHAR(100) NOT NULL DEFAULT '',
  Kec VARCHAR(100) NOT NULL DEFAULT '',
  Kota VARCHAR(100) NOT NULL DEFAULT '',
  KodePos VARCHAR(100) NOT NULL DEFAULT '',
  Phone1 VARCHAR(100) NOT NULL DEFAULT '',
  Phone2 VARCHAR(100) NOT NULL DEFAULT '',
  Email VARCHAR(100) NOT NULL DEFAULT '',
  AlamatKirim TEXT NOT NULL DEFAULT '',
  KelKirim TEXT NOT NULL DEFAULT '',
  KecKirim TEXT NOT NULL DEFAULT '',
  KotaKirim TEXT NOT NULL DEFAULT '',
  KodePosKirim TEXT NOT NULL DEFAULT '',
  AlamatSurat TEXT NOT NULL DEFAULT '',
  AutoRefreshAlamatSurat TINYINT(1) NOT NULL DEFAULT 0,
  AlamatGudang TEXT NOT NULL DEFAULT '',
  AutoRefreshAlamatGudang TINYINT(1) NOT NULL DEFAULT 0,
  CP1 VARCHAR(100) NOT NULL DEFAULT '',
  CP1Phone VARCHAR(100) NOT NULL DEFAULT '',
  CP1Email VARCHAR(100) NOT NULL DEFAULT '',
  CP2 VARCHAR(100) NOT NULL DEFAULT '',
  CP2Phone VARCHAR(100) NOT NULL DEFAULT '',
  CP2Email VARCHAR(100) NOT NULL DEFAULT '',
  CP3 TEXT NOT NULL DEFAULT '',
  CP3Phone TEXT NOT NULL DEFAULT '',
  CP3Email TEXT NOT NULL DEFAULT '',
  CP4 TEXT NOT NULL DEFAULT '',
  CP4Phone TEXT NOT NULL DEFAULT '',
  CP4Email TEXT NOT NULL DEFAULT '',
  CP5 TEXT NOT NULL DEFAULT '',
  CP5Phone TEXT NOT NULL DEFAULT '',
  CP5Email TEXT NOT NULL DEFAULT '',
  CP6 TEXT NOT NULL DEFAULT '',
  CP6Phone TEXT NOT NULL DEFAULT '',
  CP6Email TEXT NOT NULL DEFAULT '',
  CP7 TEXT NOT NULL DEFAULT '',
  CP7Phone TEXT NOT NULL DEFAULT '',
  CP7Email TEXT NOT NULL DEFAULT '',
  CP8 TEXT NOT NULL DEFAULT '',
  CP8Phone TEXT NOT NULL DEFAULT '',
  CP8Email TEXT NOT NULL DEFAULT '',
  CP9 TEXT NOT NULL DEFAULT '',
  CP9Phone TEXT NOT NULL DEFAULT '',
  CP9Email TEXT NOT NULL DEFAULT '',
  CP10 TEXT NOT NULL DEFAULT '',
  CP10Phone TEXT NOT NULL DEFAULT '',
  CP10Email TEXT NOT NULL DEFAULT '',
  CaraBayar INT NOT NULL DEFAULT 0,
  CaraBayarDPP INT NOT NULL DEFAULT 0,
  CaraBayarTempo INT NOT NULL DEFAULT 0,
  CaraBayarKeterangan TEXT NOT NULL DEFAULT '',
  IdMCurrencyDefault INT NOT NULL DEFAULT 0,
  IdMPrkPiut INT NOT NULL DEFAULT 0,
  IdMPrkDP INT NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMCust, NULL)) PERSISTENT,
  PRIMARY KEY (IdMCust),
  UNIQUE KEY UX_qoARMCust_KdLive (KdLive),
  KEY ix_KdMCust (KdMCust, Hapus),
  KEY ix_NmMCust (NmMCust),
  KEY ix_Hapus (Hapus, Aktif),
  KEY ix_IdMCurrencyDefault (IdMCurrencyDefault),
  KEY ix_IdMPrkPiut (IdMPrkPiut),
  KEY ix_IdMPrkDP (IdMPrkDP)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- IdMSalesManager is another salesman (0 none). KdLive: the code of a live row, unique.
CREATE TABLE qoARMSales (
  IdMSales INT NOT NULL AUTO_INCREMENT,
  KdMSales VARCHAR(100) NOT NULL DEFAULT '',
  NmMSales VARCHAR(255) NOT NULL DEFAULT '',
  Alamat VARCHAR(255) NOT NULL DEFAULT '',
  Kel VARCHAR(100) NOT NULL DEFAULT '',
  Kec VARCHAR(100) NOT NULL DEFAULT '',
  Kota VARCHAR(100) NOT NULL DEFAULT '',
  KodePos VARCHAR(100) NOT NULL DEFAULT '',
  Phone1 VARCHAR(100) NOT NULL DEFAULT '',
  Phone2 VARCHAR(100) NOT NULL DEFAULT '',
  Email VARCHAR(100) NOT NULL DEFAULT '',
  IdMSalesManager INT NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMSales, NULL)) PERSISTENT,
  PRIMARY KEY (IdMSales),
  UNIQUE KEY UX_qoARMSales_KdLive (KdLive),
  KEY ix_KdMSales (KdMSales, Hapus),
  KEY ix_NmMSales (NmMSales),
  KEY ix_IdMSalesManager (IdMSalesManager),
  KEY ix_Hapus (Hapus, Aktif)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Opening balances: IsDP 1 an old down payment, 0 an old note. No Void or counters.
CREATE TABLE qoARTSACust (
  IdTSACust INT NOT NULL AUTO_INCREMENT,
  IdMCust INT NOT NULL DEFAULT 0,
  IdMSales INT NOT NULL DEFAULT 0,
  TglTSACust DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IsDP TINYINT(1) NOT NULL DEFAULT 0,
  BuktiTSACust VARCHAR(255) NOT NULL DEFAULT '',
  TglNota DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  TglJT DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Jml DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency INT NOT NULL DEFAULT 0,
  Kurs DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTSACust),
  KEY ix_IdMCust (IdMCust, Hapus, IsDP, TglNota),
  KEY ix_BuktiTSACust (BuktiTSACust, Hapus),
  KEY ix_IdMSales (IdMSales),
  KEY ix_TglNota (TglNota),
  KEY ix_TglJT (TglJT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE qoARTDPCust (
  IdTDPCust INT NOT NULL AUTO_INCREMENT,
  BuktiTDPCust VARCHAR(100) NOT NULL DEFAULT '',
  TglTDPCust DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMCust INT NOT NULL DEFAULT 0,
  Total DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency INT NOT NULL DEFAULT 0,
  Kurs DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit INT NOT NULL DEFAULT 0,
  CountPrint INT NOT NULL DEFAULT 0,
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTDPCust),
  KEY ix_BuktiTDPCust (BuktiTDPCust, Hapus),
  KEY ix_IdMCust (IdMCust, Hapus, Void, TglTDPCust),
  KEY ix_TglTDPCust (TglTDPCust)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Lines: the cash (K) or bank (B) account the money went into.
CREATE TABLE qoARTDPCustD (
  IdTDPCustD INT NOT NULL AUTO_INCREMENT,
  IdTDPCust INT NOT NULL DEFAULT 0,
  JenisMRef CHAR(1) NOT NULL DEFAULT '',
  IdMRef INT NOT NULL DEFAULT 0,
  Jml DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (IdTDPCustD),
  KEY ix_IdTDPCust (IdTDPCust),
  KEY ix_MRef (JenisMRef, IdMRef)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Receipt of payment.
CREATE TABLE qoARTBPiut (
  IdTBPiut INT NOT NULL AUTO_INCREMENT,
  BuktiTBPiut VARCHAR(255) NOT NULL DEFAULT '',
  TglTBPiut DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMCust INT NOT NULL DEFAULT 0,
  TotalNota DECIMAL(19,4) NOT NULL DEFAULT 0,
  TotalBayar DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency INT NOT NULL DEFAULT 0,
  Kurs DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit INT NOT NULL DEFAULT 0,
  CountPrint INT NOT NULL DEFAULT 0,
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTBPiut),
  KEY ix_BuktiTBPiut (BuktiTBPiut, Hapus),
  KEY ix_IdMCust (IdMCust, Hapus, Void, TglTBPiut),
  KEY ix_TglTBPiut (TglTBPiut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Settled open items: JenisTRef S/T/R/K; Jml signed like the item (negative for a return).
CREATE TABLE qoARTBPiutDI (
  IdTBPiutDI INT NOT NULL AUTO_INCREMENT,
  IdTBPiut INT NOT NULL DEFAULT 0,
  JenisTRef CHAR(1) NOT NULL DEFAULT '',
  IdTRef INT NOT NULL DEFAULT 0,
  Jml DECIMAL(19,4) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTBPiutDI),
  KEY ix_IdTBPiut (IdTBPiut),
  KEY ix_TRef (JenisTRef, IdTRef, IdTBPiut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Means of payment: JenisMRef K/B/G/S/D.
CREATE TABLE qoARTBPiutDB (
  IdTBPiutDB INT NOT NULL AUTO_INCREMENT,
  IdTBPiut INT NOT NULL DEFAULT 0,
  JenisMRef CHAR(1) NOT NULL DEFAULT '',
  IdMRef INT NOT NULL DEFAULT 0,
  Jml DECIMAL(19,4) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTBPiutDB),
  KEY ix_IdTBPiut (IdTBPiut),
  KEY ix_MRef (JenisMRef, IdMRef, IdTBPiut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Receivable correction (CN/DN); TotalKoreksi signed, positive raises what the customer owes.
CREATE TABLE qoARTKorPiut (
  IdTKorPiut INT NOT NULL AUTO_INCREMENT,
  BuktiTKorPiut VARCHAR(255) NOT NULL DEFAULT '',
  TglTKorPiut DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMCust INT NOT NULL DEFAULT 0,
  TotalKoreksi DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency INT NOT NULL DEFAULT 0,
  Kurs DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit INT NOT NULL DEFAULT 0,
  CountPrint INT NOT NULL DEFAULT 0,
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTKorPiut),
  KEY ix_BuktiTKorPiut (BuktiTKorPiut, Hapus),
  KEY ix_IdMCust (IdMCust, Hapus, Void, TglTKorPiut),
  KEY ix_TglTKorPiut (TglTKorPiut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Corrected open items: JenisTRef T/R/S; Jml signed (debit positive).
CREATE TABLE qoARTKorPiutD (
  IdTKorPiutD INT NOT NULL AUTO_INCREMENT,
  IdTKorPiut INT NOT NULL DEFAULT 0,
  IdMPrk INT NOT NULL DEFAULT 0,
  JenisTRef CHAR(1) NOT NULL DEFAULT '',
  IdTRef INT NOT NULL DEFAULT 0,
  Jml DECIMAL(19,4) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTKorPiutD),
  KEY ix_IdTKorPiut (IdTKorPiut),
  KEY ix_TRef (JenisTRef, IdTRef),
  KEY ix_IdMPrk (IdMPrk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- What each customer owes and holds at the end of a posted month, written by the posting run
-- (the same figures the position computes from the documents). Only customers with documents
-- get a row; the month's mark in qoGLTutup says they were written.
CREATE TABLE qoARSaldoAkhirCust (
  Periode INT NOT NULL,
  IdMCust INT NOT NULL,
  JmlDP DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlPiut DECIMAL(50,14) NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, IdMCust),
  KEY ix_IdMCust (IdMCust, Periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- The receivable items still open at the end of a posted month, written by the posting run: what
-- each has been paid up to that day (JmlBayar, signed as its kind's settlements sum, with the
-- last payment's date) and what is left of it (Saldo), in the document's currency. Settled
-- items are left out: the due and ageing reports read these and what is dated after the month.
CREATE TABLE qoARTRefTutup (
  Periode INT NOT NULL,
  JenisTRef CHAR(1) NOT NULL,
  IdTRef INT NOT NULL,
  IdMCust INT NOT NULL,
  IdMCurrency INT NOT NULL,
  TglTRef DATETIME NOT NULL,
  TglJT DATETIME NOT NULL,
  JmlBayar DECIMAL(30,4) NOT NULL,
  TglBayar DATETIME NULL DEFAULT NULL,
  Saldo DECIMAL(30,4) NOT NULL,
  PRIMARY KEY (Periode, JenisTRef, IdTRef)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
