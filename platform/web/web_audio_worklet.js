// Plays, in order, the stereo blocks the program's mixer posts; silence when none wait.
class QuorvaxPlayer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.at = 0;
    this.port.onmessage = (message) => this.blocks.push(message.data);
  }

  process(inputs, outputs) {
    const left = outputs[0][0], right = outputs[0][1];
    for (let i = 0; i < left.length; i++) {
      const block = this.blocks[0];
      if (!block) {
        left[i] = 0;
        if (right) right[i] = 0;
        continue;
      }
      left[i] = block[0][this.at];
      if (right) right[i] = block[1][this.at];
      if (++this.at === block[0].length) {
        this.blocks.shift();
        this.at = 0;
      }
    }
    return true;
  }
}

registerProcessor('quorvax-player', QuorvaxPlayer);
