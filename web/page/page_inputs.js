// More ways to bring a picture: pasted (Ctrl+V, or the paste event from a menu), or the example
// picture shipped with the page; and the controls folded on a narrow screen, so that the text
// comes within the first screen. The page hands itself over once it is ready.
'use strict';

(() => {
  const Example = { url: 'example/astronaut.jpg', name: 'astronaut.jpg' };
  const NoExample = '例の画像を読み込めません';
  const Narrow = window.matchMedia('(max-width: 800px)');
  const byId = (id) => document.getElementById(id);

  // The first picture file a paste carries, or null for a paste of text.
  function pastedPicture(data) {
    if (!data) return null;
    for (const item of data.items) {
      if (item.kind !== 'file' || !item.type.startsWith('image/')) continue;
      const file = item.getAsFile();
      if (file) return file.name ? file : new File([file], 'image.png', { type: file.type });
    }
    return null;
  }

  async function example(page) {
    try {
      const response = await fetch(Example.url);
      if (!response.ok) throw new Error(String(response.status));
      const blob = await response.blob();
      await page.loadPicture(new File([blob], Example.name, { type: blob.type }));
    } catch (error) {
      page.tell(NoExample);
    }
  }

  function foldOnNarrowScreens() {
    const more = byId('more-settings');
    more.open = !Narrow.matches;
    Narrow.addEventListener('change', () => {
      more.open = !Narrow.matches;
    });
  }

  document.addEventListener('zenbrio-page', ({ detail: page }) => {
    document.addEventListener('paste', (event) => {
      const file = pastedPicture(event.clipboardData);
      if (!file) return;
      event.preventDefault();
      page.whenDone(page.loadPicture(file));
    });
    const button = byId('example');
    button.disabled = false;
    button.addEventListener('click', () => page.whenDone(example(page)));
  });
  document.addEventListener('DOMContentLoaded', foldOnNarrowScreens);
})();
