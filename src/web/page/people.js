// Who is connected to the host, as far as the log tells it: a program that joins says so in its
// first log line, and the host says so when one leaves or is put out.
const JOINED = /^[^:]*:\*\*\*(.+?)がホストに接続しました/;
const LEFT = [/^[^:]*:クライアント（(.+)）が切断しました$/, /^[^:]*:ホスト権限により（(.+)）との接続を切断します$/];

export class People {
  constructor() {
    this.names = [];
    // Who the log said left, and did not come again since.
    this.gone = new Set();
  }

  // Names the host says are connected, after those the list holds; a name the log has since said
  // left is not taken (the answer may be older than the line).
  seed(names) {
    for (const name of names) if (!this.names.includes(name) && !this.gone.has(name)) this.names.push(name);
  }

  // One log line's text (who + ":" + what); true when the list changed.
  take(text) {
    const joined = JOINED.exec(text);
    if (joined) this.gone.delete(joined[1]);
    if (joined && !this.names.includes(joined[1])) {
      this.names.push(joined[1]);
      return true;
    }
    const left = LEFT.map((pattern) => pattern.exec(text)).find(Boolean);
    if (left) this.gone.add(left[1]);
    if (!left || !this.names.includes(left[1])) return false;
    this.names = this.names.filter((name) => name !== left[1]);
    return true;
  }
}
